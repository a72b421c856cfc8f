#pragma once
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"

namespace rg {

class AudioManager;

// A gunner figure fired by its vehicle's cycle: the firing animation calls shoot() at the frame
// the muzzle flashes. The motorcycle's pillion and the sedan's gunner both carry it.
class MotorCycle_Dog : public eng::Behaviour {
  public:
    eng::Asset<eng::Template> bullet;
    eng::Ref<eng::GameObject> SpawnPoint;
    eng::Ref<AudioManager> audioManager;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void shoot();
};

}  // namespace rg
