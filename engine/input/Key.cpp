#include "engine/input/Key.hpp"

#include <array>

namespace eng {

namespace {
constexpr std::array<const char*, size_t(Key::Count)> kKeyNames = {
    "M", "A", "S", "D", "W", "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "Space", "Return", "Escape"};
}

const char* keyName(Key key) {
    return key < Key::Count ? kKeyNames[size_t(key)] : "?";
}

std::optional<Key> keyFromName(std::string_view name) {
    for (size_t i = 0; i < kKeyNames.size(); ++i)
        if (name == kKeyNames[i]) return Key(i);
    return std::nullopt;
}

}  // namespace eng
