#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rg {

class LevelManager;

// One level button of the level pages. Its first child's text is the level's number; the button
// opens when its page first shows if the player has reached that level. A tap sends the level to
// the garage, or on the very first run starts the intro and level 1. An optional child "Lock" shows
// while the button is locked.
class LevelButton : public eng::Behaviour {
  public:
    eng::Ref<LevelManager> manager;
    int number = 0;

    static constexpr int kFirst = 1, kLast = 90;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void start() override;

    void setlevel();

    // The level number a label spells: a whole number from 1 to 90 in decimal digits, else none.
    static std::optional<int> numberFrom(std::string_view label);
};

}  // namespace rg
