#pragma once
#include <cstdio>
#include <stdexcept>
#include <string>

namespace eng {

// A fault in the designer's data: names the file, the object path, the field and what was
// expected. The game refuses to start on one; it is never thrown from game logic. Always one line:
// the names it quotes come from the file, and a name may hold a line break.
class ContentError : public std::runtime_error {
  public:
    explicit ContentError(const std::string& what) : std::runtime_error(oneLine(what)) {}

  private:
    static std::string oneLine(const std::string& s) {
        std::string out;
        out.reserve(s.size());
        for (char c : s) {
            const auto u = static_cast<unsigned char>(c);
            if (u >= 0x20 && u != 0x7f) {
                out += c;
            } else {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02x", u);
                out += c == '\n' ? "\\n" : c == '\t' ? "\\t" : c == '\r' ? "\\r" : escaped;
            }
        }
        return out;
    }
};

}  // namespace eng
