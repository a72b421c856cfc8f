#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class ParticleSystem;
}

namespace rg {

class AudioManager;
class En_Suv_Sniper;
class GameplayManager;

// The black SUV with a sniper in its open roof. The SUV only switches its gunner's firing on and
// off; the sniper runs its own loop.
class En_Suv : public eng::Behaviour {
  public:
    float initialY = -1.76f;
    eng::Ref<eng::GameObject> HealthBar, explosion, player;
    float speed = 0;
    float maxhealth = 100;
    int dmg = 5;
    float health = 0;
    eng::Ref<GameplayManager> manager;
    bool death = false;
    eng::Ref<eng::ParticleSystem> smoke;
    int isFlash = 0;
    eng::Ref<AudioManager> audioManager;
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

  private:
    eng::Sequence Flashbangwait(float t);
    void unsubscribe();
};

}  // namespace rg
