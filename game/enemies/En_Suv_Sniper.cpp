/*
 * Ticks every 5 s and sets the Shot trigger if shotEn is true; the animation answers by calling
 * shoot, which clones the bullet and plays the clip. Stuns and blasts come in from the vehicle and
 * work through the Animator. The two face operations share one flag, so what either shows depends
 * on how many face calls came before.
 */
#include "game/enemies/En_Suv_Sniper.hpp"

#include "engine/anim/Sprite.hpp"
#include "engine/anim/SpriteRenderer.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "game/enemies/GunnerParts.hpp"
#include "game/enemies/LoopGunnerParts.hpp"

namespace rg {

void En_Suv_Sniper::fields(eng::Fields& f) {
    loopgunner::declareFields(f, bullet, spawnpoint, audioManager);
    f.field("head", head).field("norm", norm).field("confused", confused).field("surprised", surprised);
    f.op("dynamiteFace", &En_Suv_Sniper::dynamiteFace).op("confFace", &En_Suv_Sniper::confFace);
    f.op("shoot", &En_Suv_Sniper::shoot).op("shootIs", &En_Suv_Sniper::shootIs);
}

void En_Suv_Sniper::validate(eng::Validation& v) const {
    loopgunner::check(*this, v, bullet, spawnpoint);
    if (!head) v.fail("head", "expected the sprite of the sniper's head");
    if (!norm || !confused || !surprised)
        v.fail("norm", "expected the three faces: norm, confused, surprised");
}

void En_Suv_Sniper::start() {
    shotEn = false;
    isFlash = 0;
    // Only the flag is reset, not the sprite, so the head has to start out showing norm for the
    // two to agree.
    face = false;
    // The first tick comes on the first frame, the next ones a period apart.
    startshot();
    startSequence(loopgunner::loop(5, [this] { startshot(); }));
}

void En_Suv_Sniper::startshot() {
    if (shotEn) gunner::trigger(*this, "Shot");
}

void En_Suv_Sniper::shoot() {
    gunner::fire(*this, bullet, spawnpoint.get());
    gunner::sound(audioManager, "Shoot");
}

void En_Suv_Sniper::flashBang(float t) {
    loopgunner::stunBegins(*this, isFlash, shotEn);
    // The callback makes one face call at the end of each stun, after shotEn is set again.
    startSequence(loopgunner::stunEnds(*this, t, isFlash, shotEn, [this] { confFace(); }));
}

void En_Suv_Sniper::Dynamite() {
    gunner::trigger(*this, "Dynamite");
}

void En_Suv_Sniper::show(const eng::Asset<eng::Sprite>& s) {
    if (head) head->sprite = s;
}

// From face false this shows surprised and sets face; the next call, here or in confFace, shows
// norm and clears it.
void En_Suv_Sniper::dynamiteFace() {
    show(face ? norm : surprised);
    face = !face;
}

void En_Suv_Sniper::confFace() {
    show(face ? norm : confused);
    face = !face;
    game().log().debug("confface");
}

ENG_REGISTER_BEHAVIOUR(En_Suv_Sniper);

}  // namespace rg
