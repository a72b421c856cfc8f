/*
 * Runs a gunner on a 3 s loop whose ticks set the Shot trigger while shotEn is true; the firing
 * animation then calls shoot, which clones the bullet. The vehicle writes shotEn from outside, and
 * a stun clears it at once and sets it again when it ends. Apart from that loop, update swings the
 * gun.
 */
#include "game/enemies/En_Jeep_Dog.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/PortableMath.hpp"
#include "game/enemies/GunnerParts.hpp"
#include "game/enemies/LoopGunnerParts.hpp"

#include <algorithm>
#include <cmath>

namespace rg {

void En_Jeep_Dog::fields(eng::Fields& f) {
    loopgunner::declareFields(f, bullet, spawnpoint, audioManager);
    f.field("gun", gun);
    f.op("shoot", &En_Jeep_Dog::shoot).op("shootIs", &En_Jeep_Dog::shootIs);
}

void En_Jeep_Dog::validate(eng::Validation& v) const {
    loopgunner::check(*this, v, bullet, spawnpoint);
    if (!gun) v.fail("gun", "expected the gun that turns towards the player's car");
}

void En_Jeep_Dog::start() {
    shotEn = false;
    isFlash = 0;
    player_ = game().findWithTag("Player");
    // The first tick comes on the first frame, the next ones a period apart.
    startshot();
    startSequence(loopgunner::loop(3, [this] { startshot(); }));
}

void En_Jeep_Dog::startshot() {
    if (shotEn) gunner::trigger(*this, "Shot");
}

void En_Jeep_Dog::shoot() {
    gunner::fire(*this, bullet, spawnpoint.get());
    gunner::sound(audioManager, "Shoot");
}

void En_Jeep_Dog::flashBang(float t) {
    loopgunner::stunBegins(*this, isFlash, shotEn);
    startSequence(loopgunner::stunEnds(*this, t, isFlash, shotEn, {}));
}

void En_Jeep_Dog::Dynamite() {
    gunner::trigger(*this, "Dynamite");
}

void En_Jeep_Dog::update() {
    if (!gun) return;
    // Looked up again while the reference is empty, so a car that appears after start is still
    // found.
    if (!player_) player_ = game().findWithTag("Player");
    if (!player_) return;
    eng::Vec3 d = player_->position() - gun->position();
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    float a = 0;
    // The unsigned angle from +x; the turn is always clockwise, whichever side the car is on.
    if (len >= 1e-15f) a = eng::math::acos(std::clamp(d.x / len, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
    // With the car 3 left of the gun and 4 below, len is 5, the ratio -0.6 and the angle about 127
    // degrees, so the gun turns to -127.
    gun->setLocalRotation(-a);
}

ENG_REGISTER_BEHAVIOUR(En_Jeep_Dog);

}  // namespace rg
