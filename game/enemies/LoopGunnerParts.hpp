#pragma once
// What the four gunners with their own timed loop (the jeep's machine gunner, the SUV's sniper, the
// van's shotgunner and grenadier) do the same way: each kind is its own behaviour and calls these.
#include <functional>

#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"

namespace rg {
class AudioManager;
}

namespace rg::loopgunner {

// The designer-set fields every loop gunner has, under the same names.
void declareFields(eng::Fields& f, eng::Asset<eng::Template>& bullet, eng::Ref<eng::GameObject>& spawnpoint,
                   eng::Ref<AudioManager>& audioManager);
void check(const eng::Behaviour& self, eng::Validation& v, const eng::Asset<eng::Template>& bullet,
           const eng::Ref<eng::GameObject>& spawnpoint);

// One loop for the gunner's whole life: a tick every period, whether or not firing is enabled.
eng::Sequence loop(float period, std::function<void()> tick);

// A stun: counted up, the pose on, firing off; each stun ends on its own after t scaled seconds, the
// last one taking the pose off, and every end re-enabling firing (a vehicle out of range clears it
// again on its next frame).
void stunBegins(eng::Behaviour& self, int& isFlash, bool& shotEn);
eng::Sequence stunEnds(eng::Behaviour& self, float t, int& isFlash, bool& shotEn,
                       std::function<void()> ended);

}  // namespace rg::loopgunner
