/*
 * Turns SDL events into the engine's raw input events, at most one for each, with positions in
 * output pixels from the bottom left. translate does the work, with lookups for key and button
 * codes and small slot numbers for fingers. It remembers between calls whether the mouse is
 * pressed, which fingers are down and which pads are open, so events must be passed in the order
 * SDL gave them. Those it has no use for give nullopt.
 */
#include "engine/input/SdlInput.hpp"

#include <SDL2/SDL_touch.h>

#include <algorithm>

namespace eng {

namespace {

// Scancodes stand for a key's place on the keyboard, not the letter printed on it, so W, A, S and
// D keep their shape on other layouts. The keypad's digits and Enter count as the main ones.
std::optional<Key> keyOf(SDL_Scancode sc) {
    switch (sc) {
        case SDL_SCANCODE_M:
            return Key::M;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:  // a phone's back button: pause in a level, back in the menus
            return Key::Escape;
        case SDL_SCANCODE_J:
            return Key::J;
        case SDL_SCANCODE_P:
            return Key::P;
        case SDL_SCANCODE_1:
        case SDL_SCANCODE_KP_1:
            return Key::Num1;
        case SDL_SCANCODE_2:
        case SDL_SCANCODE_KP_2:
            return Key::Num2;
        case SDL_SCANCODE_3:
        case SDL_SCANCODE_KP_3:
            return Key::Num3;
        case SDL_SCANCODE_4:
        case SDL_SCANCODE_KP_4:
            return Key::Num4;
        case SDL_SCANCODE_5:
        case SDL_SCANCODE_KP_5:
            return Key::Num5;
        case SDL_SCANCODE_6:
        case SDL_SCANCODE_KP_6:
            return Key::Num6;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        default:
            return std::nullopt;
    }
}

// The triggers are absent because SDL reports them as axes; translate makes button events of those
// itself. Other buttons, such as the stick clicks, give nothing.
std::optional<PadButton> padOf(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

}  // namespace

SdlInput::~SdlInput() {
    closePads();
}

// Closes the handles that translate opened, without producing PadRemoved events. Clearing the list
// makes a second call harmless, as when the destructor follows an explicit one.
void SdlInput::closePads() {
    for (auto& p : pads_) SDL_GameControllerClose(p.controller);
    pads_.clear();
}

// A finger is known by its device and finger ids together, and gets the lowest slot not in use:
// with 0 and 2 taken, a new one gets 1. A finger already listed keeps its slot. An unknown one
// with `allocate` off gives -2, apart from the mouse's -1.
int SdlInput::fingerSlot(int64_t touchId, int64_t fingerId, bool allocate) {
    for (auto& f : fingers_)
        if (f.touchId == touchId && f.fingerId == fingerId) return f.slot;
    if (!allocate) return -2;
    int slot = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.slot == slot; }))
        ++slot;
    fingers_.push_back({touchId, fingerId, slot});
    return slot;
}

void SdlInput::freeSlot(int slot) {
    std::erase_if(fingers_, [&](const Finger& f) { return f.slot == slot; });
}

std::optional<InputEvent> SdlInput::translate(const SDL_Event& e, Vec2 windowSize, Vec2 outputSize) {
    using K = InputEvent::Kind;
    // Mouse positions come in window units, which can be coarser than the output's pixels: a
    // window 1280 wide over 2560 pixels gives 2. A window size of zero falls back to 1 instead of
    // dividing by it.
    float sx = windowSize.x > 0 ? outputSize.x / windowSize.x : 1;
    float sy = windowSize.y > 0 ? outputSize.y / windowSize.y : 1;
    // SDL counts y from the top, so it is flipped after scaling: with an output 1440 high and sy
    // at 2, window y 100 becomes 1240.
    auto fromWindow = [&](int x, int y) { return Vec2{float(x) * sx, outputSize.y - float(y) * sy}; };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as synthetic mouse events; they are handled as fingers.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            // Moves and releases count only while this is set, so hovering produces no events and
            // a release without its press is dropped.
            mouseDown_ = true;
            return InputEvent{K::TouchDown, -1, fromWindow(e.button.x, e.button.y), Key::M};
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return std::nullopt;
            return InputEvent{K::TouchMove, -1, fromWindow(e.motion.x, e.motion.y), Key::M};
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                return std::nullopt;
            mouseDown_ = false;
            return InputEvent{K::TouchUp, -1, fromWindow(e.button.x, e.button.y), Key::M};
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window from 0 to 1, so they scale by the
            // output size alone: y 0.25 on an output 1440 high becomes 1080.
            Vec2 p{e.tfinger.x * outputSize.x, (1 - e.tfinger.y) * outputSize.y};
            // Only a down may claim a slot. A motion or lift of a finger that was not seen going
            // down is dropped by the next line.
            int slot = fingerSlot(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return std::nullopt;
            if (e.type == SDL_FINGERDOWN) return InputEvent{K::TouchDown, slot, p, Key::M};
            if (e.type == SDL_FINGERMOTION) return InputEvent{K::TouchMove, slot, p, Key::M};
            // Freed once the slot has been read: the up still carries the finger's number, and the
            // next finger down may reuse it.
            freeSlot(slot);
            return InputEvent{K::TouchUp, slot, p, Key::M};
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system repeats the down event of a held key; dropping the repeats leaves one
            // KeyDown for each press.
            if (e.key.repeat) return std::nullopt;
            auto key = keyOf(e.key.keysym.scancode);
            if (!key) return std::nullopt;
            return InputEvent{e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp, 0, {}, *key};
        }
        // Another window took the keyboard, the window was minimised, or (on a phone) the app is
        // going to the background; and back.
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                return InputEvent{K::FocusLost, 0, {}, Key::M};
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                return InputEvent{K::FocusGained, 0, {}, Key::M};
            return std::nullopt;
        // Opening the pad is what makes SDL send its buttons; its instance id names it from then on.
        case SDL_CONTROLLERDEVICEADDED: {
            // In this event `which` is a device index, good only for opening the pad. The instance
            // id read below is what later events carry.
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) return std::nullopt;
            int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            for (auto& p : pads_)
                if (p.id == id) {  // SDL reports pads present at start-up twice
                    // SDL counts the opens of a pad, so the extra one is given back, leaving the
                    // single handle that removal or closePads will close.
                    SDL_GameControllerClose(c);
                    return std::nullopt;
                }
            pads_.push_back({id, c, false, false});
            return InputEvent{K::PadAdded, id, {}, Key::M};
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Here `which` is already the instance id, unlike in the added event.
            int id = e.cdevice.which;
            auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
            if (it == pads_.end()) return std::nullopt;
            SDL_GameControllerClose(it->controller);
            pads_.erase(it);
            // No PadUp is sent for buttons still held; this one event stands for their release.
            return InputEvent{K::PadRemoved, id, {}, Key::M};
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto b = padOf(e.cbutton.button);
            if (!b) return std::nullopt;
            InputEvent ev{
                e.type == SDL_CONTROLLERBUTTONDOWN ? K::PadDown : K::PadUp, int(e.cbutton.which), {}, Key::M};
            ev.button = *b;
            return ev;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_TRIGGERLEFT &&
                e.caxis.axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                return std::nullopt;
            // The trigger's last state is kept in the pad's entry, so motion from a pad that is
            // not open gives nothing.
            auto it = std::find_if(pads_.begin(), pads_.end(),
                                   [&](const Pad& p) { return p.id == int(e.caxis.which); });
            if (it == pads_.end()) return std::nullopt;
            bool right = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
            // A reference, so that setting it below updates the pad's entry for the next motion.
            bool& held = right ? it->rightTrigger : it->leftTrigger;
            // Down past half-way, up below a quarter: a trigger resting near the middle does not chatter.
            bool now = held ? e.caxis.value > 8192 : e.caxis.value > 16384;
            if (now == held) return std::nullopt;
            held = now;
            InputEvent ev{now ? K::PadDown : K::PadUp, int(e.caxis.which), {}, Key::M};
            ev.button = right ? PadButton::RightTrigger : PadButton::LeftTrigger;
            return ev;
        }
        case SDL_APP_WILLENTERBACKGROUND:
            return InputEvent{K::FocusLost, 0, {}, Key::M};
        case SDL_APP_DIDENTERFOREGROUND:
            return InputEvent{K::FocusGained, 0, {}, Key::M};
        default:
            return std::nullopt;
    }
}

}  // namespace eng
