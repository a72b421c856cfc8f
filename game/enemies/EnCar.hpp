#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "game/enemies/Chassis.hpp"

namespace rg {

// The battered sedan: one gunner figure (`dog`) that fires on the car's own cycle while the car is
// on screen.
class EnCar : public eng::Behaviour {
  public:
    static constexpr float kFirstCycle = 3, kCycle = 5, kRamReaction = 4;

    Chassis chassis;
    eng::Ref<eng::GameObject> dog;
    bool beginshot = false;
    bool stopshot = false;

    void fields(eng::Fields& f) override;
    void start() override;
    void update() override;

    void hit(float colspeed);
    void damage(float dmg);
    void Dynamite(float Dmg);
    void flashbang(float t);
    void stopShot() { stopshot = true; }
    void die();
    void stopMoving();
    void destroyobject();
};

}  // namespace rg
