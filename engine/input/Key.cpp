/*
 * Translates keys and pad buttons to the names used in scripts and back, through two tables
 * indexed by enum value. Both directions read the same table, so a name written to a recording
 * finds the value it came from.
 */
#include "engine/input/Key.hpp"

#include <array>

namespace eng {

namespace {
// Entry i names the enumerator of value i, so the order must follow Key exactly: Key::P is 13, and
// so is the index of "P". A key added to the enum without a name here still compiles and leaves a
// null entry at the end.
constexpr std::array<const char*, size_t(Key::Count)> kKeyNames = {
    "M",      "A", "S", "D", "W", "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "Space", "Return",
    "Escape", "J", "P", "1", "2", "3",         "4",          "5",       "6",         "Tab"};
constexpr std::array<const char*, size_t(PadButton::Count)> kPadNames = {"A",
                                                                         "B",
                                                                         "X",
                                                                         "Y",
                                                                         "Back",
                                                                         "Start",
                                                                         "LeftShoulder",
                                                                         "RightShoulder",
                                                                         "DpadUp",
                                                                         "DpadDown",
                                                                         "DpadLeft",
                                                                         "DpadRight",
                                                                         "LeftTrigger",
                                                                         "RightTrigger"};
}  // namespace

// Key::Count gives "?", a name keyFromName does not know, so it cannot be read back.
const char* keyName(Key key) {
    return key < Key::Count ? kKeyNames[size_t(key)] : "?";
}

// Digits go by their bare name: "1" gives Key::Num1, while "Num1" gives nothing.
std::optional<Key> keyFromName(std::string_view name) {
    for (size_t i = 0; i < kKeyNames.size(); ++i)
        if (name == kKeyNames[i]) return Key(i);
    return std::nullopt;
}

const char* padButtonName(PadButton button) {
    return button < PadButton::Count ? kPadNames[size_t(button)] : "?";
}

std::optional<PadButton> padButtonFromName(std::string_view name) {
    for (size_t i = 0; i < kPadNames.size(); ++i)
        if (name == kPadNames[i]) return PadButton(i);
    return std::nullopt;
}

}  // namespace eng
