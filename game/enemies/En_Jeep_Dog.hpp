#pragma once
#include "game/enemies/LoopGunner.hpp"

namespace rg {

// The jeep's machine gunner: a burst every 3 s from his first frame while the jeep lets him fire,
// his gun always swung towards the player's car (for show: the bullets aim themselves).
class En_Jeep_Dog : public LoopGunner {
  public:
    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void start() override;
    void update() override;

  protected:
    float period() const override { return 3; }
    bool tickAtOnce() const override { return true; }

  private:
    eng::Ref<eng::GameObject> gun;
    eng::Ref<eng::GameObject> player_;
};

}  // namespace rg
