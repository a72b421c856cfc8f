#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace rg {

class AudioManager;
class GameplayManager;

// A thrown dynamite stick or flashbang: flies an arc to the left aimed at the current enemy, starts
// its explosion when it comes down level with the enemy or reaches the ground, and applies its
// effect at the end of that animation unless the enemy died meanwhile.
class Throwables : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> enemy;
    eng::Ref<GameplayManager> manager;
    eng::Vec2 dest;
    eng::Vec2 startpos;
    eng::Vec2 dir;
    float v0x = 0, v0y = 0;
    float dist = 0;
    float m = 0;
    bool lifeEnded = false;
    bool missed = false;
    bool IsDinamite = false;
    eng::Ref<AudioManager> audio;

    static constexpr float kGroundY = -3.17f;
    static constexpr float kDynamiteDamage = 50;
    static constexpr float kFlashSeconds = 10;
    // With no enemy to aim at, the throw comes down on the ground this far ahead.
    static constexpr float kBlindThrow = 10;
    // A target nearer than this is aimed at as if this far, so the arc stays finite.
    static constexpr float kNearest = 1;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void start() override;
    void update() override;

    void miss() { missed = true; }
    void destroy();  // end of the explosion animation

  private:
    void explode();
};

}  // namespace rg
