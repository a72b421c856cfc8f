#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/System.hpp"

namespace eng {

class Animator;
class ParticleSystem;

// Advances animators, then particle systems, in the frame's animate phase by scaled time.
class AnimationSystem : public System {
  public:
    explicit AnimationSystem(Game& game) : System(game) {}

    void animate() override;
    // Advances everything registered: by dt seconds, or unscaledDt for those on unscaled time (the
    // animate phase passes the frame's deltaTime and unscaledDeltaTime).
    void advance(float dt, float unscaledDt);
    void advance(float dt) { advance(dt, dt); }

    void add(Animator* a);
    void remove(Animator* a);
    void add(ParticleSystem* p);
    void remove(ParticleSystem* p);
    size_t animatorCount() const;
    size_t particleSystemCount() const;

  private:
    std::vector<Animator*> animators_;  // registration order; null once removed
    std::vector<ParticleSystem*> particles_;
    size_t deadAnimators_ = 0, deadParticles_ = 0;
    bool iterating_ = false;
};

}  // namespace eng
