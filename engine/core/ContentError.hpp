#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// A fault in the designer's data: names the file, the object path, the field and what was
// expected. The game refuses to start on one; it is never thrown from game logic.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace eng
