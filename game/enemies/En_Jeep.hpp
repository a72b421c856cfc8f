#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "game/enemies/Chassis.hpp"

namespace rg {

class En_Jeep_Dog;

// The open jeep with an aiming machine gunner. The jeep only switches its gunner's firing on and
// off; the gunner runs its own loop.
class En_Jeep : public eng::Behaviour {
  public:
    Chassis chassis;
    bool canShoot = false;
    eng::Ref<En_Jeep_Dog> shooter;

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
