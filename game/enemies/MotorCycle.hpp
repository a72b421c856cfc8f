#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class ParticleSystem;
}

namespace rg {

class AudioManager;
class GameplayManager;

// The motorcycle: the pillion gunner (`dog`) fires a pistol on the bike's own cycle while it is
// on screen.
class MotorCycle : public eng::Behaviour {
  public:
    static constexpr float kFirstCycle = 5, kCycle = 5, kRamReaction = 4;

    float initialY = -1.76f;
    eng::Ref<eng::GameObject> progressBar, explosion, player, dog;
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
