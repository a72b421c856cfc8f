#pragma once
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"

namespace rg {

class AudioManager;
class EnPickup;
class EnPickupLvl3;

// The rocket launcher figure on a pickup's bed. Its firing animation launches the rocket, which
// rides on the vehicle, and tells the pickup while a launch must not be interrupted by a stun.
class EnPickup_Body : public eng::Behaviour {
  public:
    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void update() override;

    void shoot();
    void disableFlashBang();
    void enableFlashBang();
    // Ends the launch's protection, so the next flashbang stops the launcher again.
    void allowFlashBang();

  private:
    eng::Asset<eng::Template> Rocket;
    eng::Ref<eng::GameObject> spawnpoint;
    eng::Ref<EnPickup> pickup;
    eng::Ref<EnPickupLvl3> pickuplvl3;
    eng::Ref<AudioManager> audio;
    bool islvl3 = false;
    int launchState_ = -1;  // the animation state of the protected launch, -1 while none
};

}  // namespace rg
