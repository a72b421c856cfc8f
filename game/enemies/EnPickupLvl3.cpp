/*
 * Runs a pickup with two gunners: a launcher fired from update, and a rifleman who is passed the
 * same rams, blasts and stuns but keeps his own flags. disableFlashBang spares both gunners a
 * ram's flinch, but only the launcher a flashbang. Each use of shooter is guarded, so a pickup
 * with none set still runs its launcher.
 */
#include "game/enemies/EnPickupLvl3.hpp"

#include "engine/core/Fields.hpp"
#include "game/enemies/EnPickup_Shooter.hpp"
#include "game/enemies/VehicleParts.hpp"

namespace rg {

using namespace vehicle;

void EnPickupLvl3::fields(eng::Fields& f) {
    chassis.declareFields(f);
    f.field("body", body).field("shooter", shooter);
    f.op("stopMoving", &EnPickupLvl3::stopMoving).op("destroyobject", &EnPickupLvl3::destroyobject);
}

void EnPickupLvl3::start() {
    startSequence(firstCycle(kFirstCycle, beginshot, [this] {
        if (shooter) shooter->startshot();
    }));
    chassis.begin(*this);
    stopshot = false;
}

void EnPickupLvl3::update() {
    if (chassis.drive() && beginshot && !stopshot)
        startSequence(firingCycle(beginshot, body, "Shoot", kCycle));
}

void EnPickupLvl3::hit(float colspeed) {
    chassis.rammed();
    // A ram at 5 only costs 5 hit points; one at 6 costs 6 and makes both gunners flinch, unless a
    // launch is protected.
    if (colspeed > kRamReaction && !disableFlashBang) {
        trigger(body, "Hit");
        if (shooter) shooter->Hit();
    }
    damage(colspeed);
}

void EnPickupLvl3::damage(float amount) {
    chassis.damage(amount);
}

void EnPickupLvl3::Dynamite(float Dmg) {
    chassis.blasted();
    trigger(body, "Dynamite");
    if (shooter) shooter->Dynamite();
    damage(Dmg);
}

void EnPickupLvl3::flashbang(float t) {
    chassis.stunBegins(t);
    // The rifleman is silenced even while the launcher is busy launching.
    if (shooter) shooter->flashBang(t);
    if (!disableFlashBang) {
        stopshot = true;
        setBool(body, "FlashBang", true);
        holdFire(body, "Shoot", true);
    }
    startSequence(chassis.stunEnds(t, [this](bool last) {
        stopshot = false;
        holdFire(body, "Shoot", false);
        // Stuns can overlap: with two of 3 seconds begun at 0 and 1, the first ends with last
        // false, and the pose stays until second 4.
        if (last) setBool(body, "FlashBang", false);
    }));
}

void EnPickupLvl3::stopShot() {
    stopshot = true;
    // The rifleman tests his own stopshot, so setting the pickup's flag alone would leave him
    // firing.
    if (shooter) shooter->stopshot = true;
}

void EnPickupLvl3::enableFlashBang() {
    if (chassis.isFlash > 0) setBool(body, "FlashBang", true);
}

void EnPickupLvl3::die() {
    chassis.die();
}
void EnPickupLvl3::stopMoving() {
    chassis.stopMoving();
}
void EnPickupLvl3::destroyobject() {
    chassis.destroyobject();
}

ENG_REGISTER_BEHAVIOUR(EnPickupLvl3);

}  // namespace rg
