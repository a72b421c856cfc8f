/*
 * Passes a motorcycle enemy's driving, damage and death to its chassis, and adds the pillion
 * gunner's firing and animations. After start(), beginshot comes on once five seconds have passed.
 * From then update() starts a firing cycle when drive() returns true and stopshot is clear.
 */
#include "game/enemies/MotorCycle.hpp"

#include "engine/core/Fields.hpp"
#include "game/enemies/VehicleParts.hpp"

namespace rg {

using namespace vehicle;

void MotorCycle::fields(eng::Fields& f) {
    chassis.declareFields(f);
    f.field("dog", dog);
    f.op("stopMoving", &MotorCycle::stopMoving).op("destroyobject", &MotorCycle::destroyobject);
}

void MotorCycle::start() {
    startSequence(firstCycle(kFirstCycle, beginshot));
    chassis.begin(*this);
    stopshot = false;
}

void MotorCycle::update() {
    // drive() stands first so that it runs every frame, even while the firing flags are off.
    if (chassis.drive() && beginshot && !stopshot) startSequence(firingCycle(beginshot, dog, "Shot", kCycle));
}

void MotorCycle::hit(float colspeed) {
    chassis.rammed();
    // A ram at exactly 4 still does damage but plays no reaction.
    if (colspeed > kRamReaction) {
        if (auto* a = getComponent<eng::Animator>()) a->setTrigger("Hit");
        trigger(dog, "Hit");
        trigger(dog, "Damage");
    }
    damage(colspeed);
}

void MotorCycle::damage(float amount) {
    // The rider hunches once the bike smokes.
    if (chassis.damage(amount) == Chassis::Hurt::Smoking) setBool(dog, "Pain", true);
}

void MotorCycle::Dynamite(float Dmg) {
    chassis.blasted();
    trigger(dog, "Dynamite");
    damage(Dmg);
}

void MotorCycle::flashbang(float t) {
    stopshot = true;
    chassis.stunBegins(t);
    setBool(dog, "FlashBang", true);
    holdFire(dog, "Shot", true);
    // Each stun's end allows firing again, but only the last takes the pose off.
    startSequence(chassis.stunEnds(t, [this](bool last) {
        stopshot = false;
        holdFire(dog, "Shot", false);
        if (last) setBool(dog, "FlashBang", false);
    }));
}

void MotorCycle::die() {
    chassis.die();
}
void MotorCycle::stopMoving() {
    chassis.stopMoving();
}
void MotorCycle::destroyobject() {
    chassis.destroyobject();
}

ENG_REGISTER_BEHAVIOUR(MotorCycle);

}  // namespace rg
