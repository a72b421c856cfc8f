#pragma once
#include "engine/core/Math.hpp"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger (or the mouse) as the game sees it in one frame. Positions are screen pixels with the
// origin at the bottom left and y up, so they map to the world without a flip.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

const char* touchPhaseName(TouchPhase phase);

}  // namespace eng
