/*
 * Runs a pickup whose launcher fires on a repeating cycle while in range, with chassis handling
 * movement, hit points and death. disableFlashBang marks a launch that rams and flashbangs must
 * not break, though ram damage still lands. A stun that arrives meanwhile is counted at once, and
 * enableFlashBang shows its pose later if it is still running.
 */
#include "game/enemies/EnPickup.hpp"

#include "engine/core/Fields.hpp"
#include "game/enemies/VehicleParts.hpp"

namespace rg {

using namespace vehicle;

void EnPickup::fields(eng::Fields& f) {
    chassis.declareFields(f);
    f.field("body", body);
    f.op("stopMoving", &EnPickup::stopMoving).op("destroyobject", &EnPickup::destroyobject);
}

void EnPickup::start() {
    startSequence(firstCycle(kFirstCycle, beginshot));
    chassis.begin(*this);
    stopshot = false;
}

void EnPickup::update() {
    if (chassis.drive() && beginshot && !stopshot)
        startSequence(firingCycle(beginshot, body, "Shoot", kCycle));
}

void EnPickup::hit(float colspeed) {
    chassis.rammed();
    if (colspeed > kRamReaction && !disableFlashBang) trigger(body, "Hit");
    damage(colspeed);
}

void EnPickup::damage(float amount) {
    chassis.damage(amount);
}

void EnPickup::Dynamite(float Dmg) {
    chassis.blasted();
    // Unlike a ram's flinch, this trigger is sent even during a protected launch.
    trigger(body, "Dynamite");
    damage(Dmg);
}

void EnPickup::flashbang(float t) {
    // Counted even during a launch, because enableFlashBang reads the count: with a 4 second stun
    // and a launch that ends 1 second into it, the pose shows for the remaining 3.
    chassis.stunBegins(t);
    // A launch under way goes on; the pose waits for the launcher to ask for it.
    if (!disableFlashBang) {
        stopshot = true;
        setBool(body, "FlashBang", true);
        holdFire(body, "Shoot", true);
    }
    startSequence(chassis.stunEnds(t, [this](bool last) {
        stopshot = false;
        holdFire(body, "Shoot", false);
        if (last) setBool(body, "FlashBang", false);
    }));
}

void EnPickup::enableFlashBang() {
    if (chassis.isFlash > 0) setBool(body, "FlashBang", true);
}

void EnPickup::die() {
    chassis.die();
}
void EnPickup::stopMoving() {
    chassis.stopMoving();
}
void EnPickup::destroyobject() {
    chassis.destroyobject();
}

ENG_REGISTER_BEHAVIOUR(EnPickup);

}  // namespace rg
