#include "game/enemies/EnCar.hpp"

#include "engine/core/Fields.hpp"
#include "game/enemies/VehicleParts.hpp"

namespace rg {

using namespace vehicle;

void EnCar::fields(eng::Fields& f) {
    f.field("initialY", initialY)
        .field("HealthBar", HealthBar)
        .field("explosion", explosion)
        .field("dog", dog);
    f.field("speed", speed).field("maxhealth", maxhealth).field("dmg", dmg).field("smoke", smoke);
    f.field("audioManager", audioManager);
    f.op("stopMoving", &EnCar::stopMoving).op("destroyobject", &EnCar::destroyobject);
}

void EnCar::start() {
    startSequence(beginShot());
    eng::Vec3 p = gameObject().position();
    gameObject().setPosition({p.x, initialY, 0});
    manager = findManager(game());
    if (auto* bar = barOf(HealthBar)) bar->setVal(maxhealth);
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

eng::Sequence EnCar::beginShot() {
    co_await eng::waitSeconds(kFirstCycle);
    beginshot = true;
}

void EnCar::update() {
    if (manager) gameObject().translate({(manager->CurrentSpeed - speed) * game().time().deltaTime, 0, 0});
    if (distanceTo(gameObject(), player) < kRange) {
        if (manager) manager->DoOnEnEnter();
        if (beginshot && !stopshot) startSequence(Shoot());
    } else if (!death) {
        if (manager) manager->DoOnEnExit();
    }
}

eng::Sequence EnCar::Shoot() {
    beginshot = false;
    trigger(dog, "Shoot");
    co_await eng::waitSeconds(kCycle);
    beginshot = true;
}

void EnCar::hit(float colspeed) {
    sound(audioManager, "Hit");
    if (colspeed > kRamReaction) trigger(dog, "Hit");
    damage(colspeed);
}

void EnCar::damage(float amount) {
    health -= amount;
    if (health <= 0) {
        // A wreck still takes blasts until it stops; its death is reported once.
        if (!death) die();
        return;
    }
    if (auto* bar = barOf(HealthBar)) bar->decrease(amount);
    if (auto* a = getComponent<eng::Animator>()) a->setTrigger("Damage");
    if (health / maxhealth < kSmokeShare) play(smoke);
}

void EnCar::Dynamite(float Dmg) {
    trigger(dog, "Hit");
    damage(Dmg);
}

void EnCar::flashbang(float t) {
    stopshot = true;
    isFlash += 1;
    startSequence(stun(t));
}

eng::Sequence EnCar::stun(float t) {
    setBool(dog, "FlashBang", true);
    co_await eng::waitSeconds(t);
    stopshot = false;
    int was = isFlash--;
    if (was == 1) setBool(dog, "FlashBang", false);
}

void EnCar::die() {
    death = true;
    if (auto* a = getComponent<eng::Animator>()) a->setTrigger("Death");
    playOn(explosion);
    disableBox(gameObject());
    if (manager) {
        manager->OnEnDamage.remove(this, &EnCar::damage);
        manager->OnHit.remove(this, &EnCar::hit);
        manager->DoOnEnDie();
    }
    sound(audioManager, "Death");
}

void EnCar::stopMoving() {
    speed = 0;
    gameObject().setTag("Untagged");
    unsubscribe();
}

void EnCar::unsubscribe() {
    if (!manager) return;
    vehicle::unsubscribe(*manager, this);
}

void EnCar::destroyobject() {
    game().destroy(&gameObject());
}

ENG_REGISTER_BEHAVIOUR(EnCar);

}  // namespace rg
