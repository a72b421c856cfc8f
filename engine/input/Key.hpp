#pragma once
#include <optional>
#include <string_view>

namespace eng {

// The keys the game tests. Names are what scripted input and recordings use.
enum class Key { M, A, S, D, W, LeftArrow, RightArrow, UpArrow, DownArrow, Space, Return, Escape, Count };

const char* keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);

}  // namespace eng
