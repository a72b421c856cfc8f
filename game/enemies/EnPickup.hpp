#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "game/enemies/Chassis.hpp"

namespace rg {

// The pickup with a rocket launcher on its bed (`body`), fired on the pickup's own cycle while it
// is on screen. While the launcher's animation holds `disableFlashBang`, flashbangs and rams do not
// interrupt it. The pickup itself stays silent: its launcher plays the launch sound.
class EnPickup : public eng::Behaviour {
  public:
    static constexpr float kFirstCycle = 3, kCycle = 8, kRamReaction = 5;

    Chassis chassis{{.sounds = false}};
    eng::Ref<eng::GameObject> body;
    bool beginshot = false;
    bool stopshot = false;
    bool disableFlashBang = false;

    void fields(eng::Fields& f) override;
    void start() override;
    void update() override;

    void hit(float colspeed);
    void damage(float dmg);
    void Dynamite(float Dmg);
    void flashbang(float t);
    void stopShot() { stopshot = true; }
    // The launcher's animation shows a stun pose it held back while disableFlashBang was set.
    void enableFlashBang();
    void die();
    void stopMoving();
    void destroyobject();
};

}  // namespace rg
