#pragma once
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"

namespace rg {

class AudioManager;

// The van's grenadier: a grenade every 5 s while the van lets him throw, the first 5 s in.
class En_VanGrenader : public eng::Behaviour {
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

  private:
    eng::Asset<eng::Template> bullet;
    eng::Ref<eng::GameObject> spawnpoint;
};

}  // namespace rg
