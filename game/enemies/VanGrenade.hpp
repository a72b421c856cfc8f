#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rg {

class GameplayManager;

// The van grenadier's grenade: a spinning arc that lands where the player's car was at launch,
// exploding on the ground line or on the car. Sits on a child of its template's root.
class VanGrenade : public eng::Behaviour {
  public:
    float angle = 45;  // launch angle, degrees above +x

    float dist = 0;  // x distance to the car at launch
    float vx = 0, vy = 0;
    float m = 0;  // downward acceleration
    bool stop = false;

    static constexpr float kGroundY = -3.17f;
    // A launch at or behind the car aims as if the car were this far ahead.
    static constexpr float kNearest = 1;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter2D(eng::Collider2D& other) override;

    void destroObj();  // end of the explosion animation
    void destroyOnEnDie();

  private:
    void explode();
    eng::Ref<GameplayManager> manager_;
};

}  // namespace rg
