#pragma once
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"

namespace rg {

class GameplayManager;

// The pickup launcher's rocket: an arc aimed at the player's car, turning nose-down as it goes,
// damaging the car on every contact and exploding only on the ground line. Sits on a child of its
// template's root, which rides on the vehicle.
class PickupRocket : public eng::Behaviour {
  public:
    float angle = 60;               // launch angle, degrees
    eng::Asset<eng::Template> exp;  // the ground explosion

    float dist = 0;
    float vx = 0, vy = 0;
    float m = 0;
    float mr = 0;  // turning rate, degrees per second

    static constexpr float kGroundY = -3.17f;
    static constexpr float kExplosionY = -3.24f;
    static constexpr float kNearest = 1;  // a launch at or behind the car aims this far ahead

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter2D(eng::Collider2D& other) override;

    void destroyOnEnDie();

  private:
    void explode();
    eng::Ref<GameplayManager> manager_;
};

}  // namespace rg
