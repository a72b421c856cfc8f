/*
 * Throws on a 5 s loop: a tick sets the Shot trigger, and the animation calls shoot at the moment
 * the projectile should leave. Between ticks the vehicle and the stuns only change shotEn, which
 * the next tick reads.
 */
#include "game/enemies/En_VanGrenader.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "game/enemies/GunnerParts.hpp"
#include "game/enemies/LoopGunnerParts.hpp"

namespace rg {

void En_VanGrenader::fields(eng::Fields& f) {
    loopgunner::declareFields(f, bullet, spawnpoint, audioManager);
    f.op("shoot", &En_VanGrenader::shoot).op("shootIs", &En_VanGrenader::shootIs);
}

void En_VanGrenader::validate(eng::Validation& v) const {
    loopgunner::check(*this, v, bullet, spawnpoint);
}

void En_VanGrenader::start() {
    shotEn = false;
    isFlash = 0;
    // The first tick comes one period in.
    startSequence(loopgunner::loop(5, [this] { startshot(); }));
}

// A tick with shotEn false is lost, not put off: allowed to throw from 6 s on, he misses the tick
// at 5 s and throws at 10 s.
void En_VanGrenader::startshot() {
    if (shotEn) gunner::trigger(*this, "Shot");
}

void En_VanGrenader::shoot() {
    gunner::fire(*this, bullet, spawnpoint.get());
    gunner::sound(audioManager, "Throw");
}

void En_VanGrenader::flashBang(float t) {
    loopgunner::stunBegins(*this, isFlash, shotEn);
    startSequence(loopgunner::stunEnds(*this, t, isFlash, shotEn, {}));
}

void En_VanGrenader::Dynamite() {
    gunner::trigger(*this, "Dynamite");
}

ENG_REGISTER_BEHAVIOUR(En_VanGrenader);

}  // namespace rg
