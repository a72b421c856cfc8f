#include "engine/render/Display.hpp"

#include <algorithm>

namespace eng {

void Display::setSize(int width, int height) {
    // A minimised window reports zero; keep conversions finite.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

}  // namespace eng
