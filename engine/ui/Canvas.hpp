#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"

namespace eng {

// The root of a screen-space UI: lays its children out at the reference resolution, scaled to the
// display by height, and draws above the world. Canvases draw in sorting order.
class Canvas : public Behaviour {
  public:
    Vec2 referenceResolution{1920, 1080};
    int sortingOrder = 0;
    // Drawn after the video pictures too, so it shows over a playing full-screen video (the
    // intro's skip hint); otherwise a video covers every canvas.
    bool overVideo = false;

    void fields(Fields& f) override;
    void awake() override;

    // Display pixels per canvas unit.
    float scaleFor(Vec2 screen) const {
        return referenceResolution.y > 0 ? screen.y / referenceResolution.y : 1;
    }
};

}  // namespace eng
