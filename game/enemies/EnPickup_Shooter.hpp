#pragma once
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"

namespace rg {

class AudioManager;

// The armed pickup's rifleman: once the pickup starts him he fires every 3 s at any distance,
// with bullets of his own damage (not the vehicle's), until stunned or the player's car is destroyed.
class EnPickup_Shooter : public eng::Behaviour {
  public:
    static constexpr float kCycle = 3;
    static constexpr int kDamage = 4;

    int dmg = kDamage;  // editor-set: each of his bullets' damage
    bool beginshot = false;
    bool stopshot = false;
    int isFlash = 0;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void start() override;
    void update() override;

    void startshot() { beginshot = true; }
    void stopShot() { stopshot = true; }
    void flashBang(float t);
    void Dynamite();
    void Hit();
    void shoot();

  private:
    eng::Asset<eng::Template> bullet;
    eng::Ref<eng::GameObject> spawnpoint;
    eng::Ref<AudioManager> audio;

    eng::Sequence cycle();
    eng::Sequence Flashbangwait(float t);
};

}  // namespace rg
