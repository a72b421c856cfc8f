/*
 * Runs a gunner as two kinds of sequence: an endless loop that ticks every period(), and one timed
 * wait for each stun. They meet in shotEn, which the vehicle, flashBang() and flashwait() write
 * and startshot() reads. Derived classes supply the period and may override the sound and
 * stunEnded().
 */
#include "game/enemies/LoopGunner.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Fields.hpp"
#include "game/enemies/GunnerParts.hpp"

namespace rg {

void LoopGunner::fields(eng::Fields& f) {
    f.field("bullet", bullet).field("spawnpoint", spawnpoint).field("audioManager", audioManager);
    f.op("shoot", &LoopGunner::shoot).op("shootIs", &LoopGunner::shootIs);
}

void LoopGunner::start() {
    shotEn = false;
    isFlash = 0;
    if (tickAtOnce()) startshot();
    startSequence(shootWait());
}

void LoopGunner::startshot() {
    if (shotEn) gunner::trigger(*this, "Shot");
}

// One loop for the gunner's whole life, ticking whether or not firing is enabled.
eng::Sequence LoopGunner::shootWait() {
    for (;;) {
        // period() is asked again each round, so a changed value takes effect from the next wait.
        co_await eng::waitSeconds(period());
        startshot();
    }
}

void LoopGunner::shoot() {
    gunner::fire(game(), bullet, spawnpoint.get());
    gunner::sound(audioManager, fireSound());
}

void LoopGunner::flashBang(float t) {
    isFlash += 1;
    gunner::setBool(*this, "FlashBang", true);
    shotEn = false;
    startSequence(flashwait(t));
}

eng::Sequence LoopGunner::flashwait(float t) {
    co_await eng::waitSeconds(t);
    int was = isFlash--;
    // Only the last stun to end clears the pose: with two running, isFlash is 2, the first end
    // sees was = 2 and leaves it, the second sees 1.
    if (was == 1) gunner::setBool(*this, "FlashBang", false);
    // Every end re-enables firing; a vehicle out of range clears it again on its next frame.
    shotEn = true;
    // Called at the end of each stun, even while others still run.
    stunEnded();
}

void LoopGunner::Dynamite() {
    gunner::trigger(*this, "Dynamite");
}

void LoopGunner::validate(eng::Validation& v) const {
    if (!bullet) v.fail("bullet", "expected the projectile's template");
    if (!spawnpoint) v.fail("spawnpoint", "expected the object where projectiles appear");
    if (auto* a = getComponent<eng::Animator>()) {
        a->expectParameter(v, "bullet", "Shot", eng::AnimatorController::ParameterType::Trigger);
        a->expectParameter(v, "bullet", "Dynamite", eng::AnimatorController::ParameterType::Trigger);
        a->expectParameter(v, "bullet", "FlashBang", eng::AnimatorController::ParameterType::Bool);
    } else {
        v.fail("bullet", "expected an Animator on the gunner's figure");
    }
}

}  // namespace rg
