/*
 * Turns a call to the registered op shoot into one shot, passing the bullet template and spawn
 * point to gunner::fire and then asking for the sound. It keeps no timer, so the caller sets the
 * rate of fire.
 */
#include "game/enemies/MotorCycle_Dog.hpp"

#include "engine/core/Fields.hpp"
#include "game/enemies/GunnerParts.hpp"

namespace rg {

void MotorCycle_Dog::fields(eng::Fields& f) {
    f.field("bullet", bullet).field("SpawnPoint", SpawnPoint).field("audioManager", audioManager);
    f.op("shoot", &MotorCycle_Dog::shoot);
}

void MotorCycle_Dog::shoot() {
    gunner::fire(*this, bullet, SpawnPoint.get());
    gunner::sound(audioManager, "Shoot");
}

void MotorCycle_Dog::validate(eng::Validation& v) const {
    if (!bullet) v.fail("bullet", "expected the bullet's template");
    if (!SpawnPoint) v.fail("SpawnPoint", "expected the object where bullets appear");
}

ENG_REGISTER_BEHAVIOUR(MotorCycle_Dog);

}  // namespace rg
