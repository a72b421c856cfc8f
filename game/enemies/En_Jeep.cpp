/*
 * Steers the jeep through its Chassis and boils the result down to one switch on the gunner,
 * shotEn. start hands the jeep to chassis.begin, and from then on update asks chassis.drive() each
 * frame whether firing is on. Rams, blasts and stuns go to the chassis, and the last two are
 * passed on to the gunner as well.
 */
#include "game/enemies/En_Jeep.hpp"

#include "engine/core/Fields.hpp"
#include "game/enemies/En_Jeep_Dog.hpp"

namespace rg {

void En_Jeep::fields(eng::Fields& f) {
    chassis.declareFields(f);
    f.field("shooter", shooter);
    f.op("stopMoving", &En_Jeep::stopMoving).op("destroyobject", &En_Jeep::destroyobject);
}

void En_Jeep::start() {
    canShoot = true;
    chassis.begin(*this);
}

// With drive() true but chassis.isFlash not 0, neither branch writes shotEn, so the false set by
// the gunner's own flashBang stands.
void En_Jeep::update() {
    if (chassis.drive()) {
        if (canShoot && chassis.isFlash == 0) beginShot();
    } else if (!chassis.death) {
        stopShot();
    }
}

void En_Jeep::hit(float colspeed) {
    chassis.rammed();
    damage(colspeed);
}

void En_Jeep::damage(float amount) {
    chassis.damage(amount);
}

void En_Jeep::Dynamite(float Dmg) {
    chassis.blasted();
    if (shooter) shooter->Dynamite();
    damage(Dmg);
}

void En_Jeep::flashbang(float t) {
    chassis.stunBegins(t);
    // Stunned gunners stop at once and resume by themselves; the vehicle holds them off meanwhile.
    if (shooter) shooter->flashBang(t);
    startSequence(chassis.stunEnds(t, {}));
}

void En_Jeep::beginShot() {
    if (shooter) shooter->shotEn = true;
}

void En_Jeep::stopShot() {
    if (shooter) shooter->shotEn = false;
}

void En_Jeep::die() {
    chassis.die();
}
void En_Jeep::stopMoving() {
    chassis.stopMoving();
}
void En_Jeep::destroyobject() {
    chassis.destroyobject();
}

ENG_REGISTER_BEHAVIOUR(En_Jeep);

}  // namespace rg
