#pragma once
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"

namespace rg {

class GameplayManager;

// One missile of a salvo, on the child of its container. The container rides on the target, so the
// ballistic arc is carried along with the enemy; the first contact deals 25 and explodes it, the
// road under y -3.17 ends it in a half-size ground blast.
class Missile : public eng::Behaviour {
  public:
    eng::Asset<eng::Template> exp;
    eng::Ref<eng::GameObject> enemy;
    eng::Ref<GameplayManager> manager;
    eng::Vec2 dest;
    eng::Vec2 startpos;
    eng::Vec2 dir;
    float v0x = 0, v0y = 0;
    float dist = 0;
    float m = 0;
    float vr = 0;
    bool lifeEnded = false;

    static constexpr float kGroundY = -3.17f;
    static constexpr float kDamage = 25;
    // A target nearer than this is aimed at as if this far, so the arc stays finite.
    static constexpr float kNearest = 1;
    // With no enemy at all the missile comes down this far ahead.
    static constexpr float kBlindShot = 10;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void start() override;
    void update() override;
    void onTriggerEnter2D(eng::Collider2D& other) override;

    void destroy();  // the end of "Explode"; removes the container too

  private:
    void targetDied() { targetDied_ = true; }
    bool targetDied_ = false;  // a wreck's missile hurts nobody else
};

}  // namespace rg
