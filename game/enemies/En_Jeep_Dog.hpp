#pragma once
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"

namespace rg {

class AudioManager;

// The jeep's machine gunner: a burst every 3 s from his first frame while the jeep lets him fire,
// his gun always swung towards the player's car (for show: the bullets aim themselves).
class En_Jeep_Dog : public eng::Behaviour {
  public:
    bool shotEn = false;
    int isFlash = 0;
    eng::Ref<AudioManager> audioManager;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void start() override;

    void startshot();  // one tick of the loop
    void shoot();
    void shootIs(bool state) { shotEn = state; }
    void flashBang(float t);
    void Dynamite();
    void update() override;

  private:
    eng::Asset<eng::Template> bullet;
    eng::Ref<eng::GameObject> spawnpoint;
    eng::Ref<eng::GameObject> gun;
    eng::Ref<eng::GameObject> player_;
};

}  // namespace rg
