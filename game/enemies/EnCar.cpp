/*
 * Runs an enemy car whose gunner fires on a repeating cycle, leaving movement, hit points and
 * death to chassis. A shot starts only in range, with beginshot set and stopshot clear. Rams and
 * blasts both end in damage, which hands the loss to chassis.
 */
#include "game/enemies/EnCar.hpp"

#include "engine/core/Fields.hpp"
#include "game/enemies/VehicleParts.hpp"

namespace rg {

using namespace vehicle;

void EnCar::fields(eng::Fields& f) {
    chassis.declareFields(f);
    f.field("dog", dog);
    f.op("stopMoving", &EnCar::stopMoving).op("destroyobject", &EnCar::destroyobject);
}

void EnCar::start() {
    startSequence(firstCycle(kFirstCycle, beginshot));
    chassis.begin(*this);
    stopshot = false;
}

void EnCar::update() {
    // drive stands first because it also moves the car and reports its range, which must happen on
    // frames without a shot too.
    if (chassis.drive() && beginshot && !stopshot)
        startSequence(firingCycle(beginshot, dog, "Shoot", kCycle));
}

void EnCar::hit(float colspeed) {
    chassis.rammed();
    // A ram at exactly 4 causes no flinch, one at 4.5 does; either way the speed is taken off as
    // hit points.
    if (colspeed > kRamReaction) trigger(dog, "Hit");
    damage(colspeed);
}

void EnCar::damage(float amount) {
    chassis.damage(amount);
}

void EnCar::Dynamite(float Dmg) {
    chassis.blasted();
    trigger(dog, "Hit");
    damage(Dmg);
}

void EnCar::flashbang(float t) {
    stopshot = true;
    chassis.stunBegins(t);
    setBool(dog, "FlashBang", true);
    holdFire(dog, "Shoot", true);
    startSequence(chassis.stunEnds(t, [this](bool last) {
        stopshot = false;
        holdFire(dog, "Shoot", false);
        if (last) setBool(dog, "FlashBang", false);
    }));
}

void EnCar::die() {
    chassis.die();
}
void EnCar::stopMoving() {
    chassis.stopMoving();
}
void EnCar::destroyobject() {
    chassis.destroyobject();
}

ENG_REGISTER_BEHAVIOUR(EnCar);

}  // namespace rg
