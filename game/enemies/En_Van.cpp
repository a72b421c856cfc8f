/*
 * Drives the van through its Chassis and holds two gunners to the same firing switch. update turns
 * drive() into shotEn on both, while their loops keep separate time, so they fire at different
 * moments. Blasts and stuns reach the chassis and then each gunner that is set; a ram touches only
 * the chassis.
 */
#include "game/enemies/En_Van.hpp"

#include "engine/core/Fields.hpp"
#include "game/enemies/En_VanGrenader.hpp"
#include "game/enemies/En_Van_Shotguner.hpp"

namespace rg {

void En_Van::fields(eng::Fields& f) {
    chassis.declareFields(f);
    f.field("shooter", shooter).field("grenader", grenader);
    f.op("stopMoving", &En_Van::stopMoving).op("destroyobject", &En_Van::destroyobject);
}

void En_Van::start() {
    canShoot = true;
    chassis.begin(*this);
}

void En_Van::update() {
    if (chassis.drive()) {
        // Repeated every frame, so a gunner whose shotEn was cleared by other means is switched on
        // again as long as the van is not stunned.
        if (canShoot && chassis.isFlash == 0) beginShot();
    } else if (!chassis.death) {
        stopShot();
    }
}

void En_Van::hit(float colspeed) {
    chassis.rammed();
    damage(colspeed);
}

void En_Van::damage(float amount) {
    chassis.damage(amount);
}

void En_Van::Dynamite(float Dmg) {
    chassis.blasted();
    if (shooter) shooter->Dynamite();
    if (grenader) grenader->Dynamite();
    damage(Dmg);
}

void En_Van::flashbang(float t) {
    chassis.stunBegins(t);
    // Stunned gunners stop at once and resume by themselves; the van holds them off meanwhile.
    if (shooter) shooter->flashBang(t);
    if (grenader) grenader->flashBang(t);
    startSequence(chassis.stunEnds(t, {}));
}

void En_Van::beginShot() {
    // Each gunner is tested on its own, so a van without a grenader still works its shooter.
    if (shooter) shooter->shotEn = true;
    if (grenader) grenader->shotEn = true;
}

void En_Van::stopShot() {
    if (shooter) shooter->shotEn = false;
    if (grenader) grenader->shotEn = false;
}

void En_Van::die() {
    chassis.die();
}
void En_Van::stopMoving() {
    chassis.stopMoving();
}
void En_Van::destroyobject() {
    chassis.destroyobject();
}

ENG_REGISTER_BEHAVIOUR(En_Van);

}  // namespace rg
