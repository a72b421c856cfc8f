#include "game/enemies/EnPickup.hpp"

#include "engine/core/Fields.hpp"
#include "game/enemies/VehicleParts.hpp"

// The pickup itself stays silent: its launcher plays the launch sound.

namespace rg {

using namespace vehicle;

void EnPickup::fields(eng::Fields& f) {
    f.field("initialY", initialY)
        .field("HealthBar", HealthBar)
        .field("explosion", explosion)
        .field("body", body);
    f.field("speed", speed).field("maxhealth", maxhealth).field("dmg", dmg).field("smoke", smoke);
    f.field("audioManager", audioManager);
    f.op("stopMoving", &EnPickup::stopMoving).op("destroyobject", &EnPickup::destroyobject);
}

void EnPickup::start() {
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
    player = game().findWithTag("Player");
}

eng::Sequence EnPickup::beginShot() {
    co_await eng::waitSeconds(kFirstCycle);
    beginshot = true;
}

void EnPickup::update() {
    if (manager) gameObject().translate({(manager->CurrentSpeed - speed) * game().time().deltaTime, 0, 0});
    if (distanceTo(gameObject(), player) < kRange) {
        if (manager) manager->DoOnEnEnter();
        if (beginshot && !stopshot) startSequence(Shoot());
    } else if (!death) {
        if (manager) manager->DoOnEnExit();
    }
}

eng::Sequence EnPickup::Shoot() {
    beginshot = false;
    trigger(body, "Shoot");
    co_await eng::waitSeconds(kCycle);
    beginshot = true;
}

void EnPickup::hit(float colspeed) {
    if (colspeed > kRamReaction && !disableFlashBang) trigger(body, "Hit");
    damage(colspeed);
}

void EnPickup::damage(float amount) {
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

void EnPickup::Dynamite(float Dmg) {
    trigger(body, "Dynamite");
    damage(Dmg);
}

void EnPickup::flashbang(float t) {
    isFlash += 1;
    if (!disableFlashBang) stopshot = true;
    startSequence(stun(t));
}

eng::Sequence EnPickup::stun(float t) {
    if (!disableFlashBang) setBool(body, "FlashBang", true);
    co_await eng::waitSeconds(t);
    stopshot = false;
    int was = isFlash--;
    if (was == 1) setBool(body, "FlashBang", false);
}

void EnPickup::die() {
    death = true;
    if (auto* a = getComponent<eng::Animator>()) a->setTrigger("Death");
    playOn(explosion);
    disableBox(gameObject());
    if (manager) {
        manager->OnEnDamage.remove(this, &EnPickup::damage);
        manager->OnHit.remove(this, &EnPickup::hit);
        manager->DoOnEnDie();
    }
}

void EnPickup::stopMoving() {
    speed = 0;
    gameObject().setTag("Untagged");
    unsubscribe();
}

void EnPickup::unsubscribe() {
    if (!manager) return;
    vehicle::unsubscribe(*manager, this);
}

void EnPickup::enableFlashBang() {
    if (isFlash > 0) setBool(body, "FlashBang", true);
}

void EnPickup::destroyobject() {
    game().destroy(&gameObject());
}

ENG_REGISTER_BEHAVIOUR(EnPickup);

}  // namespace rg
