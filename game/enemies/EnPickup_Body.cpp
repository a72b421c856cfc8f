#include "game/enemies/EnPickup_Body.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Fields.hpp"
#include "game/enemies/EnPickup.hpp"
#include "game/enemies/EnPickupLvl3.hpp"
#include "game/enemies/GunnerParts.hpp"

namespace rg {

void EnPickup_Body::fields(eng::Fields& f) {
    f.field("Rocket", Rocket).field("spawnpoint", spawnpoint).field("pickup", pickup);
    f.field("pickuplvl3", pickuplvl3).field("audio", audio).field("islvl3", islvl3);
    f.op("shoot", &EnPickup_Body::shoot)
        .op("disableFlashBang", &EnPickup_Body::disableFlashBang)
        .op("enableFlashBang", &EnPickup_Body::enableFlashBang)
        .op("allowFlashBang", &EnPickup_Body::allowFlashBang);
}

void EnPickup_Body::shoot() {
    // Under the vehicle, so the rocket is carried along until it flies off the pickup's bed.
    gunner::fire(*this, Rocket, spawnpoint.get(), gameObject().parent());
    gunner::sound(audio, "Launcher");
}

void EnPickup_Body::disableFlashBang() {
    if (auto* a = getComponent<eng::Animator>()) launchState_ = a->currentState();
    if (islvl3) {
        if (pickuplvl3) pickuplvl3->disableFlashBang = true;
    } else if (pickup) {
        pickup->disableFlashBang = true;
    }
}

void EnPickup_Body::enableFlashBang() {
    if (islvl3) {
        if (pickuplvl3) pickuplvl3->enableFlashBang();
    } else if (pickup) {
        pickup->enableFlashBang();
    }
}

void EnPickup_Body::update() {
    // The protection lasts as long as the launch that asked for it, however that ends: a flinch or
    // a stun can cut it short before its own closing events.
    if (launchState_ < 0) return;
    auto* a = getComponent<eng::Animator>();
    if (a && a->currentState() == launchState_) return;
    enableFlashBang();
    allowFlashBang();
}

void EnPickup_Body::allowFlashBang() {
    launchState_ = -1;
    if (islvl3) {
        if (pickuplvl3) pickuplvl3->disableFlashBang = false;
    } else if (pickup) {
        pickup->disableFlashBang = false;
    }
}

void EnPickup_Body::validate(eng::Validation& v) const {
    if (!Rocket) v.fail("Rocket", "expected the rocket's template");
    if (!spawnpoint) v.fail("spawnpoint", "expected the object where rockets appear");
    if (islvl3 ? !pickuplvl3 : !pickup)
        v.fail(islvl3 ? "pickuplvl3" : "pickup", "expected the pickup that carries the launcher");
}

ENG_REGISTER_BEHAVIOUR(EnPickup_Body);

}  // namespace rg
