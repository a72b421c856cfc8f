#pragma once
#include "engine/core/Math.hpp"
#include "engine/input/Key.hpp"

namespace eng {

// One raw platform event: a finger or the mouse going down, moving or up, a key going down or up,
// a gamepad's button going down or up, a gamepad plugged in or out (id: the pad's number), or the
// game losing or regaining the player's attention (the window's focus; on a phone, the app
// going to the background and back). Every source (SDL, scripts, recordings, tests) feeds these, so
// all share one phase logic.
struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        FocusLost,
        FocusGained,
        PadDown,
        PadUp,
        PadAdded,
        PadRemoved
    };
    Kind kind = Kind::TouchDown;
    int id = 0;     // finger id (the mouse is finger -1), or the gamepad's number
    Vec2 position;  // screen pixels, bottom-left origin
    Key key = Key::M;
    PadButton button = PadButton::A;
    bool operator==(const InputEvent&) const = default;
};

}  // namespace eng
