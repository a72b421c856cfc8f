#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "game/enemies/Chassis.hpp"

namespace rg {

class EnPickup_Shooter;

// The armed crew-cab pickup: the rocket launcher (`body`) on the pickup's own cycle, as on the
// plain pickup, and a rifleman beside it who keeps his own schedule.
class EnPickupLvl3 : public eng::Behaviour {
  public:
    static constexpr float kFirstCycle = 3, kCycle = 8, kRamReaction = 5;

    Chassis chassis;
    eng::Ref<eng::GameObject> body;
    bool beginshot = false;
    bool stopshot = false;
    bool disableFlashBang = false;
    eng::Ref<EnPickup_Shooter> shooter;  // the rifleman

    void fields(eng::Fields& f) override;
    void start() override;
    void update() override;

    void hit(float colspeed);
    void damage(float dmg);
    void Dynamite(float Dmg);
    void flashbang(float t);
    void stopShot();
    // The launcher's animation shows a stun pose it held back while disableFlashBang was set.
    void enableFlashBang();
    void die();
    void stopMoving();
    void destroyobject();
};

}  // namespace rg
