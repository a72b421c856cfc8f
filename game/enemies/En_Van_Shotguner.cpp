/*
 * Keeps a 3 s firing loop that runs on through stuns and is gated by shotEn alone. A tick starts
 * the firing animation, which calls shoot to launch the blast.
 */
#include "game/enemies/En_Van_Shotguner.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "game/enemies/GunnerParts.hpp"
#include "game/enemies/LoopGunnerParts.hpp"

namespace rg {

void En_Van_Shotguner::fields(eng::Fields& f) {
    loopgunner::declareFields(f, bullet, spawnpoint, audioManager);
    // gunner::silence finds the figures to switch off by the operation name "shoot"; under another
    // name he would be passed over.
    f.op("shoot", &En_Van_Shotguner::shoot).op("shootIs", &En_Van_Shotguner::shootIs);
}

void En_Van_Shotguner::validate(eng::Validation& v) const {
    loopgunner::check(*this, v, bullet, spawnpoint);
}

void En_Van_Shotguner::start() {
    shotEn = false;
    isFlash = 0;
    // The first tick comes one period in.
    startSequence(loopgunner::loop(3, [this] { startshot(); }));
}

void En_Van_Shotguner::startshot() {
    if (shotEn) gunner::trigger(*this, "Shot");
}

void En_Van_Shotguner::shoot() {
    gunner::fire(*this, bullet, spawnpoint.get());
    gunner::sound(audioManager, "Shoot");
}

// The loop is not restarted: stunned from 2 s to 5 s, he loses the tick at 3 s and can fire at 6
// s.
void En_Van_Shotguner::flashBang(float t) {
    loopgunner::stunBegins(*this, isFlash, shotEn);
    startSequence(loopgunner::stunEnds(*this, t, isFlash, shotEn, {}));
}

void En_Van_Shotguner::Dynamite() {
    gunner::trigger(*this, "Dynamite");
}

ENG_REGISTER_BEHAVIOUR(En_Van_Shotguner);

}  // namespace rg
