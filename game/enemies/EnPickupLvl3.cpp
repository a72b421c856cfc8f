#include "game/enemies/EnPickupLvl3.hpp"

#include "engine/core/Fields.hpp"
#include "game/enemies/EnPickup_Shooter.hpp"
#include "game/enemies/VehicleParts.hpp"

namespace rg {

using namespace vehicle;

void EnPickupLvl3::fields(eng::Fields& f) {
    f.field("initialY", initialY)
        .field("HealthBar", HealthBar)
        .field("explosion", explosion)
        .field("body", body)
        .field("shooter", shooter);
    f.field("speed", speed).field("maxhealth", maxhealth).field("dmg", dmg).field("smoke", smoke);
    f.field("audioManager", audioManager);
    f.op("stopMoving", &EnPickupLvl3::stopMoving).op("destroyobject", &EnPickupLvl3::destroyobject);
}

void EnPickupLvl3::start() {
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

eng::Sequence EnPickupLvl3::beginShot() {
    co_await eng::waitSeconds(kFirstCycle);
    if (shooter) shooter->startshot();
    beginshot = true;
}

void EnPickupLvl3::update() {
    if (manager) gameObject().translate({(manager->CurrentSpeed - speed) * game().time().deltaTime, 0, 0});
    if (distanceTo(gameObject(), player) < kRange) {
        if (manager) manager->DoOnEnEnter();
        if (beginshot && !stopshot) startSequence(Shoot());
    } else if (!death) {
        if (manager) manager->DoOnEnExit();
    }
}

eng::Sequence EnPickupLvl3::Shoot() {
    beginshot = false;
    trigger(body, "Shoot");
    co_await eng::waitSeconds(kCycle);
    beginshot = true;
}

void EnPickupLvl3::hit(float colspeed) {
    sound(audioManager, "Hit");
    if (colspeed > kRamReaction && !disableFlashBang) {
        trigger(body, "Hit");
        if (shooter) shooter->Hit();
    }
    damage(colspeed);
}

void EnPickupLvl3::damage(float amount) {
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

void EnPickupLvl3::Dynamite(float Dmg) {
    trigger(body, "Dynamite");
    if (shooter) shooter->Dynamite();
    damage(Dmg);
}

void EnPickupLvl3::flashbang(float t) {
    isFlash += 1;
    // The rifleman is silenced even while the launcher is busy launching.
    if (shooter) shooter->flashBang(t);
    if (!disableFlashBang) stopshot = true;
    startSequence(stun(t));
}

eng::Sequence EnPickupLvl3::stun(float t) {
    if (!disableFlashBang) setBool(body, "FlashBang", true);
    co_await eng::waitSeconds(t);
    stopshot = false;
    int was = isFlash--;
    if (was == 1) setBool(body, "FlashBang", false);
}

void EnPickupLvl3::die() {
    death = true;
    if (auto* a = getComponent<eng::Animator>()) a->setTrigger("Death");
    playOn(explosion);
    disableBox(gameObject());
    if (manager) {
        manager->OnEnDamage.remove(this, &EnPickupLvl3::damage);
        manager->OnHit.remove(this, &EnPickupLvl3::hit);
        manager->DoOnEnDie();
    }
    sound(audioManager, "Death");
}

void EnPickupLvl3::stopShot() {
    stopshot = true;
    if (shooter) shooter->stopshot = true;
}

void EnPickupLvl3::stopMoving() {
    speed = 0;
    gameObject().setTag("Untagged");
    unsubscribe();
}

void EnPickupLvl3::unsubscribe() {
    if (!manager) return;
    vehicle::unsubscribe(*manager, this);
}

void EnPickupLvl3::enableFlashBang() {
    if (isFlash > 0) setBool(body, "FlashBang", true);
}

void EnPickupLvl3::destroyobject() {
    game().destroy(&gameObject());
}

ENG_REGISTER_BEHAVIOUR(EnPickupLvl3);

}  // namespace rg
