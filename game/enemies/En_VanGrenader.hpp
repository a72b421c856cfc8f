#pragma once
#include "game/enemies/LoopGunner.hpp"

namespace rg {

// The van's grenadier: a grenade every 5 s while the van lets him throw, the first 5 s in.
class En_VanGrenader : public LoopGunner {
  protected:
    float period() const override { return 5; }
    bool tickAtOnce() const override { return false; }
    const char* fireSound() const override { return "Throw"; }
};

}  // namespace rg
