/*
 * Holds the steps the loop gunners share: declaring and checking their fields, the endless tick
 * loop, and the two halves of a stun. The gunners keep the state themselves and lend isFlash and
 * shotEn by reference, so a stun changes the same flag their ticks read.
 */
#include "game/enemies/LoopGunnerParts.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Fields.hpp"
#include "game/enemies/GunnerParts.hpp"

namespace rg::loopgunner {

void declareFields(eng::Fields& f, eng::Asset<eng::Template>& bullet, eng::Ref<eng::GameObject>& spawnpoint,
                   eng::Ref<AudioManager>& audioManager) {
    f.field("bullet", bullet).field("spawnpoint", spawnpoint).field("audioManager", audioManager);
}

void check(const eng::Behaviour& self, eng::Validation& v, const eng::Asset<eng::Template>& bullet,
           const eng::Ref<eng::GameObject>& spawnpoint) {
    if (!bullet) v.fail("bullet", "expected the projectile's template");
    if (!spawnpoint) v.fail("spawnpoint", "expected the object where projectiles appear");
    // Without an Animator gunner::trigger does nothing, so no firing animation would ever call
    // shoot.
    if (auto* a = self.getComponent<eng::Animator>()) {
        a->expectParameter(v, "bullet", "Shot", eng::AnimatorController::ParameterType::Trigger);
        a->expectParameter(v, "bullet", "Dynamite", eng::AnimatorController::ParameterType::Trigger);
        a->expectParameter(v, "bullet", "FlashBang", eng::AnimatorController::ParameterType::Bool);
        a->expectParameter(v, "bullet", "HoldFire", eng::AnimatorController::ParameterType::Bool);
    } else {
        v.fail("bullet", "expected an Animator on the gunner's figure");
    }
}

// Waits before it ticks, so a period of 3 ticks at about 3, 6 and 9 s. tick is taken by value
// because the sequence outlives the call that made it.
eng::Sequence loop(float period, std::function<void()> tick) {
    for (;;) {
        co_await eng::waitSeconds(period);
        tick();
    }
}

void stunBegins(eng::Behaviour& self, int& isFlash, bool& shotEn) {
    isFlash += 1;
    gunner::setBool(self, "FlashBang", true);
    gunner::holdFire(self, "Shot", true);
    shotEn = false;
}

eng::Sequence stunEnds(eng::Behaviour& self, float t, int& isFlash, bool& shotEn,
                       std::function<void()> ended) {
    // The references are used again after this wait, so they must name members of the gunner, not
    // locals of the caller.
    co_await eng::waitSeconds(t);
    // With two stuns running, the first to end reads 2 and leaves the pose on; the second reads 1
    // and clears it.
    int was = isFlash--;
    if (was == 1) gunner::setBool(self, "FlashBang", false);
    gunner::holdFire(self, "Shot", false);
    shotEn = true;
    if (ended) ended();
}

}  // namespace rg::loopgunner
