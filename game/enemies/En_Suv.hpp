#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "game/enemies/Chassis.hpp"

namespace rg {

class En_Suv_Sniper;

// The black SUV with a sniper in its open roof. The SUV only switches its gunner's firing on and
// off; the sniper runs its own loop.
class En_Suv : public eng::Behaviour {
  public:
    Chassis chassis;
    bool canShoot = false;
    eng::Ref<En_Suv_Sniper> shooter;

    void fields(eng::Fields& f) override;
    void start() override;
    void update() override;

    void hit(float colspeed);
    void damage(float dmg);
    void Dynamite(float Dmg);
    void flashbang(float t);
    void beginShot();
    void stopShot();
    void die();
    void stopMoving();
    void destroyobject();
};

}  // namespace rg
