#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rg {

// Closes a pop-up (`Panel`, which carries a 2D collider) when a touch begins anywhere outside it.
// A touch on the pop-up or on anything inside it leaves it open, so its own buttons work.
class PanelTouchControl : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> Panel;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void update() override;
};

}  // namespace rg
