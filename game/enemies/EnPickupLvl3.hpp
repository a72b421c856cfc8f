#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class ParticleSystem;
}

namespace rg {

class AudioManager;
class EnPickup_Shooter;
class GameplayManager;

// The armed crew-cab pickup: the rocket launcher (`body`) on the pickup's own cycle, as on the
// plain pickup, and a rifleman beside it who keeps his own schedule.
class EnPickupLvl3 : public eng::Behaviour {
  public:
    static constexpr float kFirstCycle = 3, kCycle = 8, kRamReaction = 5;

    float initialY = -1.76f;
    eng::Ref<eng::GameObject> HealthBar, explosion, player, body;
    float speed = 0;
    float maxhealth = 100;
    int dmg = 5;
    float health = 0;
    eng::Ref<GameplayManager> manager;
    bool death = false;
    eng::Ref<eng::ParticleSystem> smoke;
    int isFlash = 0;
    eng::Ref<AudioManager> audioManager;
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
    void die();
    void stopMoving();
    void destroyobject();
    // The launcher's animation shows a stun pose it held back while disableFlashBang was set.
    void enableFlashBang();

  private:
    eng::Sequence beginShot();
    eng::Sequence Shoot();
    eng::Sequence stun(float t);
    void unsubscribe();
};

}  // namespace rg
