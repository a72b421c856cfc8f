#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class ParticleSystem;
}

namespace rg {

class AudioManager;
class En_Van_Shotguner;
class En_VanGrenader;
class GameplayManager;

// The rusty van with a shotgunner in its side door and a grenadier on the roof. The van only
// switches its gunners' firing on and off; each runs its own loop.
class En_Van : public eng::Behaviour {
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

  private:
    eng::Sequence Flashbangwait(float t);
    void unsubscribe();
};

}  // namespace rg
