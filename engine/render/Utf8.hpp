#pragma once
#include <string>
#include <string_view>

namespace eng {

// UTF-8 to code points and back. Malformed bytes become U+FFFD rather than failing: a caption
// with one bad byte still shows the rest.
class Utf8 {
  public:
    static std::u32string decode(std::string_view text);
    static std::string encode(std::u32string_view text);
};

}  // namespace eng
