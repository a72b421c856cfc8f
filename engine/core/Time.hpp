#pragma once
#include <cstdint>

namespace eng {

// The world's clock. Scaled time stops at timeScale 0; unscaled time and frames go on.
struct Time {
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
    static constexpr float kFixedDeltaTime = 0.02f;

    float deltaTime = 0;          // scaled; equals fixedDeltaTime inside fixedUpdate
    float unscaledDeltaTime = 0;  // real frame time clamped to 1/3 s
    float timeScale = 1;
    float fixedDeltaTime = kFixedDeltaTime;
    double time = 0;          // scaled seconds since the world began
    double unscaledTime = 0;  // real seconds since the world began
    double fixedTime = 0;     // scaled time of the last fixed step
    uint64_t frameCount = 0;  // frames begun
    bool inFixedStep = false;
};

}  // namespace eng
