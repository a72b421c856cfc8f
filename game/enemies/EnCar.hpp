#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class ParticleSystem;
}

namespace rg {

class AudioManager;
class GameplayManager;

// The battered sedan: one gunner figure (`dog`) that fires on the car's own cycle while the car is
// on screen.
class EnCar : public eng::Behaviour {
  public:
    static constexpr float kFirstCycle = 3, kCycle = 5, kRamReaction = 4;

    float initialY = -1.76f;
    eng::Ref<eng::GameObject> HealthBar, explosion, player, dog;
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

  private:
    eng::Sequence beginShot();
    eng::Sequence Shoot();
    eng::Sequence stun(float t);
    void unsubscribe();
};

}  // namespace rg
