#pragma once
#include "engine/core/Math.hpp"
#include "engine/core/System.hpp"

namespace eng {

// The size in pixels of what the world is shown on: the window's drawable or the offscreen
// target. Headless worlds without a target keep the 1920 x 1080 reference, so screen-to-world
// conversions work the same in tests.
class Display : public System {
  public:
    static constexpr int kReferenceWidth = 1920;
    static constexpr int kReferenceHeight = 1080;

    explicit Display(Game& game) : System(game) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return {float(width_), float(height_)}; }
    void setSize(int width, int height);

  private:
    int width_ = kReferenceWidth;
    int height_ = kReferenceHeight;
};

}  // namespace eng
