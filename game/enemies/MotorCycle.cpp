#include "game/enemies/MotorCycle.hpp"

#include "engine/core/Fields.hpp"
#include "game/enemies/VehicleParts.hpp"

namespace rg {

using namespace vehicle;

void MotorCycle::fields(eng::Fields& f) {
    f.field("initialY", initialY)
        .field("progressBar", progressBar)
        .field("explosion", explosion)
        .field("dog", dog);
    f.field("speed", speed).field("maxhealth", maxhealth).field("dmg", dmg).field("smoke", smoke);
    f.field("audioManager", audioManager);
    f.op("stopMoving", &MotorCycle::stopMoving).op("destroyobject", &MotorCycle::destroyobject);
}

void MotorCycle::start() {
    startSequence(beginShot());
    eng::Vec3 p = gameObject().position();
    gameObject().setPosition({p.x, initialY, 0});
    manager = findManager(game());
    if (auto* bar = barOf(progressBar)) bar->setVal(maxhealth);
    health = maxhealth;
    if (manager) {
        subscribe(*manager, this);
        manager->enSpeed = speed;
        manager->setenDmg(dmg);
    }
    stopshot = false;
    isFlash = 0;
    sound(audioManager, "Idle");
    player = game().findWithTag("Player");
}

eng::Sequence MotorCycle::beginShot() {
    co_await eng::waitSeconds(kFirstCycle);
    beginshot = true;
}

void MotorCycle::update() {
    if (manager) gameObject().translate({(manager->CurrentSpeed - speed) * game().time().deltaTime, 0, 0});
    if (distanceTo(gameObject(), player) < kRange) {
        if (manager) manager->DoOnEnEnter();
        if (beginshot && !stopshot) startSequence(Shoot());
    } else if (!death) {
        if (manager) manager->DoOnEnExit();
    }
}

eng::Sequence MotorCycle::Shoot() {
    beginshot = false;
    trigger(dog, "Shot");
    co_await eng::waitSeconds(kCycle);
    beginshot = true;
}

void MotorCycle::hit(float colspeed) {
    sound(audioManager, "Hit");
    if (colspeed > kRamReaction) {
        if (auto* a = getComponent<eng::Animator>()) a->setTrigger("Hit");
        trigger(dog, "Hit");
        trigger(dog, "Damage");
    }
    damage(colspeed);
}

void MotorCycle::damage(float amount) {
    health -= amount;
    if (health <= 0) {
        // A wreck still takes blasts until it stops; its death is reported once.
        if (!death) die();
        return;
    }
    if (auto* bar = barOf(progressBar)) bar->decrease(amount);
    if (auto* a = getComponent<eng::Animator>()) a->setTrigger("Damage");
    if (health / maxhealth < kSmokeShare) {
        setBool(dog, "Pain", true);
        play(smoke);
    }
}

void MotorCycle::Dynamite(float Dmg) {
    trigger(dog, "Dynamite");
    damage(Dmg);
}

void MotorCycle::flashbang(float t) {
    stopshot = true;
    startSequence(stun(t));
}

eng::Sequence MotorCycle::stun(float t) {
    isFlash += 1;
    setBool(dog, "FlashBang", true);
    co_await eng::waitSeconds(t);
    stopshot = false;
    int was = isFlash--;
    if (was == 1) setBool(dog, "FlashBang", false);
}

void MotorCycle::die() {
    death = true;
    if (auto* a = getComponent<eng::Animator>()) a->setTrigger("Die");
    playOn(explosion);
    disableBox(gameObject());
    if (manager) {
        manager->OnEnDamage.remove(this, &MotorCycle::damage);
        manager->OnHit.remove(this, &MotorCycle::hit);
        manager->DoOnEnDie();
    }
    sound(audioManager, "Death");
}

void MotorCycle::stopMoving() {
    speed = 0;
    gameObject().setTag("Untagged");
    unsubscribe();
}

void MotorCycle::unsubscribe() {
    if (!manager) return;
    vehicle::unsubscribe(*manager, this);
}

void MotorCycle::destroyobject() {
    game().destroy(&gameObject());
}

ENG_REGISTER_BEHAVIOUR(MotorCycle);

}  // namespace rg
