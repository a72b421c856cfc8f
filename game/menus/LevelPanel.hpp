#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace rg {

class LevelManager;

// One page of level buttons, with a 2D collider for the touch. A finger that comes down on the
// page drags it sideways; past 250 units the screen turns to the next or previous page and the page
// snaps back to where it rests.
class LevelPanel : public eng::Behaviour {
  public:
    eng::Vec3 panelinitialPos;
    bool touchBegan = false;
    eng::Ref<LevelManager> manager;

    static constexpr float kTurnDistance = 250;  // canvas units
    // A drag further than this is a swipe, not a tap on a button of the page.
    static constexpr float kTapSlop = 10;

    void fields(eng::Fields& f) override;
    void update() override;

    // Bound as an event at the end of the page's "Pop" animation.
    void turnOffAnimator();
    // A drag of this page has carried it further than a tap allows.
    bool dragged() const;
};

}  // namespace rg
