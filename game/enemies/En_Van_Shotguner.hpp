#pragma once
#include "game/enemies/LoopGunner.hpp"

namespace rg {

// The van's shotgunner: a blast every 3 s while the van lets him fire, the first 3 s in.
class En_Van_Shotguner : public LoopGunner {
  protected:
    float period() const override { return 3; }
    bool tickAtOnce() const override { return false; }
    const char* fireSound() const override { return "Shoot"; }
};

}  // namespace rg
