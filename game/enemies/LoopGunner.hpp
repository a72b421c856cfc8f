#pragma once
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"

namespace rg {

class AudioManager;

// A gunner with its own timed loop: each tick sets the firing trigger while its vehicle lets it
// fire, and the firing animation calls shoot(). Stuns count up and each ends on its own.
class LoopGunner : public eng::Behaviour {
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

  protected:
    eng::Asset<eng::Template> bullet;
    eng::Ref<eng::GameObject> spawnpoint;

    // The loop period in scaled seconds; whether the first tick comes on the first frame or a
    // period later; the clip played with each shot.
    virtual float period() const = 0;
    virtual bool tickAtOnce() const = 0;
    virtual const char* fireSound() const { return "Shoot"; }
    virtual void stunEnded() {}

  private:
    eng::Sequence shootWait();
    eng::Sequence flashwait(float t);
};

}  // namespace rg
