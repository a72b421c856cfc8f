#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class Text;
}

namespace rg {

// Stands in for the garage on "PrepairingPage" until the garage exists: it tells the music a menu
// scene has started, names the level chosen, and offers to play it or go back to the level pages.
class PrepairingPlaceholder : public eng::Behaviour {
public:
    eng::Ref<eng::Text> levelText;

    void fields(eng::Fields& f) override;
    void start() override;
    void play();
    void back();
};

}  // namespace rg
