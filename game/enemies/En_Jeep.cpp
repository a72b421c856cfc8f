#include "game/enemies/En_Jeep.hpp"

#include "engine/core/Fields.hpp"
#include "game/enemies/En_Jeep_Dog.hpp"
#include "game/enemies/VehicleParts.hpp"

namespace rg {

using namespace vehicle;

void En_Jeep::fields(eng::Fields& f) {
    f.field("initialY", initialY).field("HealthBar", HealthBar).field("explosion", explosion);
    f.field("speed", speed).field("maxhealth", maxhealth).field("dmg", dmg).field("smoke", smoke);
    f.field("audioManager", audioManager).field("shooter", shooter);
    f.op("stopMoving", &En_Jeep::stopMoving).op("destroyobject", &En_Jeep::destroyobject);
}

void En_Jeep::start() {
    canShoot = true;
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
    sound(audioManager, "Idle");
    player = game().findWithTag("Player");
}

void En_Jeep::update() {
    if (manager) gameObject().translate({(manager->CurrentSpeed - speed) * game().time().deltaTime, 0, 0});
    if (distanceTo(gameObject(), player) < kRange) {
        if (manager) manager->DoOnEnEnter();
        if (canShoot && isFlash == 0) beginShot();
    } else if (!death) {
        if (manager) manager->DoOnEnExit();
        stopShot();
    }
}

void En_Jeep::hit(float colspeed) {
    sound(audioManager, "Hit");
    damage(colspeed);
}

void En_Jeep::damage(float amount) {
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

void En_Jeep::Dynamite(float Dmg) {
    if (shooter) shooter->Dynamite();
    damage(Dmg);
}

void En_Jeep::flashbang(float t) {
    isFlash += 1;
    // Stunned gunners stop at once and resume by themselves; the vehicle holds them off meanwhile.
    if (shooter) shooter->flashBang(t);
    startSequence(Flashbangwait(t));
}

eng::Sequence En_Jeep::Flashbangwait(float t) {
    co_await eng::waitSeconds(t);
    isFlash -= 1;
}

void En_Jeep::die() {
    death = true;
    if (auto* a = getComponent<eng::Animator>()) a->setTrigger("Death");
    playOn(explosion);
    disableBox(gameObject());
    if (manager) {
        manager->OnEnDamage.remove(this, &En_Jeep::damage);
        manager->OnHit.remove(this, &En_Jeep::hit);
        manager->DoOnEnDie();
    }
    sound(audioManager, "Death");
}

void En_Jeep::beginShot() {
    if (shooter) shooter->shotEn = true;
}

void En_Jeep::stopShot() {
    if (shooter) shooter->shotEn = false;
}

void En_Jeep::stopMoving() {
    speed = 0;
    gameObject().setTag("Untagged");
    unsubscribe();
}

void En_Jeep::unsubscribe() {
    if (!manager) return;
    vehicle::unsubscribe(*manager, this);
}

void En_Jeep::destroyobject() {
    game().destroy(&gameObject());
}

ENG_REGISTER_BEHAVIOUR(En_Jeep);

}  // namespace rg
