#pragma once
#include "engine/core/Math.hpp"

namespace eng {

// One live particle of a ParticleSystem, in world units (position, size; rotation in degrees).
struct Particle {
    Vec2 position;
    float size = 0;
    float rotation = 0;
    Color color;
    float age = 0, lifetime = 1;
    Vec2 velocity;
    // Birth values the over-life curves scale.
    float startSize = 0;
    Color startColor;
    float angularVelocity = 0;
};

}  // namespace eng
