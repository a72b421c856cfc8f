#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "game/enemies/Chassis.hpp"

namespace rg {

class En_Van_Shotguner;
class En_VanGrenader;

// The rusty van with a shotgunner in its side door and a grenadier on the roof. The van only
// switches its gunners' firing on and off; each runs its own loop.
class En_Van : public eng::Behaviour {
  public:
    Chassis chassis;
    bool canShoot = false;
    eng::Ref<En_Van_Shotguner> shooter;
    eng::Ref<En_VanGrenader> grenader;  // may be left empty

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
