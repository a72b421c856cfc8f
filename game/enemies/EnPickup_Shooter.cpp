/*
 * Drives a rifleman who fires on his own schedule: update starts cycle when beginshot is set and
 * stopshot is clear, and cycle sets beginshot again after its wait. start leaves beginshot false,
 * so no shot comes until something else sets it. The Shoot trigger makes no bullet itself; that is
 * the work of shoot, which fields declares as an operation callable by name. Stuns hold fire
 * through stopshot and are counted in isFlash.
 */
#include "game/enemies/EnPickup_Shooter.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Fields.hpp"
#include "game/enemies/En_Bullet.hpp"
#include "game/enemies/GunnerParts.hpp"

namespace rg {

void EnPickup_Shooter::fields(eng::Fields& f) {
    f.field("bullet", bullet).field("spawnpoint", spawnpoint).field("audio", audio).field("dmg", dmg);
    f.op("shoot", &EnPickup_Shooter::shoot);
}

void EnPickup_Shooter::start() {
    beginshot = false;
    stopshot = false;
}

void EnPickup_Shooter::update() {
    if (beginshot && !stopshot) startSequence(cycle());
}

eng::Sequence EnPickup_Shooter::cycle() {
    // Cleared before the wait, or update would start another cycle every frame. If he is stunned
    // when the wait ends, beginshot stays set and the next cycle starts once stopshot clears.
    beginshot = false;
    gunner::trigger(*this, "Shoot");
    co_await eng::waitSeconds(kCycle);
    beginshot = true;
}

void EnPickup_Shooter::shoot() {
    if (eng::GameObject* b = gunner::fire(*this, bullet, spawnpoint.get())) {
        // His rifle hits as hard whichever enemy is current.
        if (auto* e = b->getComponentInChildren<En_Bullet>(true)) e->setDmg(dmg);
    }
    gunner::sound(audio, "Shoot");
}

void EnPickup_Shooter::flashBang(float t) {
    stopshot = true;
    isFlash += 1;
    startSequence(Flashbangwait(t));
}

eng::Sequence EnPickup_Shooter::Flashbangwait(float t) {
    gunner::setBool(*this, "FlashBang", true);
    gunner::holdFire(*this, "Shoot", true);
    co_await eng::waitSeconds(t);
    stopshot = false;
    gunner::holdFire(*this, "Shoot", false);
    // The pose ends with the last stun: for 4 second stuns begun at 0 and 2, was is 2 at second 4
    // and the pose stays, then 1 at second 6 and it clears.
    int was = isFlash--;
    if (was == 1) gunner::setBool(*this, "FlashBang", false);
}

void EnPickup_Shooter::Dynamite() {
    gunner::trigger(*this, "Dynamite");
}

void EnPickup_Shooter::Hit() {
    gunner::trigger(*this, "Hit");
}

void EnPickup_Shooter::validate(eng::Validation& v) const {
    if (!bullet) v.fail("bullet", "expected the bullet's template");
    if (!spawnpoint) v.fail("spawnpoint", "expected the object where bullets appear");
    if (dmg <= 0) v.fail("dmg", "expected a damage above 0");
    // The animator has no declared field of its own, so its problems are reported under bullet. A
    // trigger renamed in the methods above must be renamed here too.
    if (auto* a = getComponent<eng::Animator>()) {
        a->expectParameter(v, "bullet", "Shoot", eng::AnimatorController::ParameterType::Trigger);
        a->expectParameter(v, "bullet", "Hit", eng::AnimatorController::ParameterType::Trigger);
        a->expectParameter(v, "bullet", "Dynamite", eng::AnimatorController::ParameterType::Trigger);
        a->expectParameter(v, "bullet", "FlashBang", eng::AnimatorController::ParameterType::Bool);
        a->expectParameter(v, "bullet", "HoldFire", eng::AnimatorController::ParameterType::Bool);
    } else {
        v.fail("bullet", "expected an Animator on the gunner's figure");
    }
}

ENG_REGISTER_BEHAVIOUR(EnPickup_Shooter);

}  // namespace rg
