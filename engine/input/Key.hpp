#pragma once
#include <optional>
#include <string_view>

namespace eng {

// The keys the game tests. Names are what scripted input and recordings use.
enum class Key {
    M,
    A,
    S,
    D,
    W,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Space,
    Return,
    Escape,
    J,
    P,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Tab,
    Count
};

const char* keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);

// The buttons of a gamepad as SDL's game-controller layer lays them out (A at the bottom of the
// face, as on an Xbox pad). The triggers are analogue; they count as held past half-way.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftTrigger,
    RightTrigger,
    Count
};

const char* padButtonName(PadButton button);
std::optional<PadButton> padButtonFromName(std::string_view name);

}  // namespace eng
