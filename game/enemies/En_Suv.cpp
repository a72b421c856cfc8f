/*
 * Joins a Chassis to one sniper: the chassis decides by drive() whether the SUV is in a state to
 * fire, and update copies that into the sniper's shotEn. The sniper's own loop reads the flag at
 * its next tick, so switching it on does not fire a shot by itself.
 */
#include "game/enemies/En_Suv.hpp"

#include "engine/core/Fields.hpp"
#include "game/enemies/En_Suv_Sniper.hpp"

namespace rg {

void En_Suv::fields(eng::Fields& f) {
    chassis.declareFields(f);
    f.field("shooter", shooter);
    f.op("stopMoving", &En_Suv::stopMoving).op("destroyobject", &En_Suv::destroyobject);
}

void En_Suv::start() {
    canShoot = true;
    chassis.begin(*this);
}

void En_Suv::update() {
    if (chassis.drive()) {
        if (canShoot && chassis.isFlash == 0) beginShot();
    } else if (!chassis.death) {
        stopShot();
    }
}

void En_Suv::hit(float colspeed) {
    chassis.rammed();
    damage(colspeed);
}

void En_Suv::damage(float amount) {
    chassis.damage(amount);
}

void En_Suv::Dynamite(float Dmg) {
    chassis.blasted();
    if (shooter) shooter->Dynamite();
    damage(Dmg);
}

// Chassis and sniper each time the same t on their own. Both are needed: if chassis.isFlash stayed
// 0, the next update with drive() true would set shotEn again in mid-stun.
void En_Suv::flashbang(float t) {
    chassis.stunBegins(t);
    // Stunned gunners stop at once and resume by themselves; the vehicle holds them off meanwhile.
    if (shooter) shooter->flashBang(t);
    startSequence(chassis.stunEnds(t, {}));
}

void En_Suv::beginShot() {
    if (shooter) shooter->shotEn = true;
}

void En_Suv::stopShot() {
    if (shooter) shooter->shotEn = false;
}

void En_Suv::die() {
    chassis.die();
}
void En_Suv::stopMoving() {
    chassis.stopMoving();
}
void En_Suv::destroyobject() {
    chassis.destroyobject();
}

ENG_REGISTER_BEHAVIOUR(En_Suv);

}  // namespace rg
