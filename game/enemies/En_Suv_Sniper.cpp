#include "game/enemies/En_Suv_Sniper.hpp"

#include "engine/anim/SpriteRenderer.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"

namespace rg {

void En_Suv_Sniper::fields(eng::Fields& f) {
    LoopGunner::fields(f);
    f.field("head", head).field("norm", norm).field("confused", confused).field("surprised", surprised);
    f.op("dynamiteFace", &En_Suv_Sniper::dynamiteFace).op("confFace", &En_Suv_Sniper::confFace);
}

void En_Suv_Sniper::validate(eng::Validation& v) const {
    LoopGunner::validate(v);
    if (!head) v.fail("head", "expected the sprite of the sniper's head");
    if (!norm || !confused || !surprised) v.fail("norm", "expected the three faces: norm, confused, surprised");
}

void En_Suv_Sniper::start() {
    LoopGunner::start();
    face = false;
}

void En_Suv_Sniper::show(const eng::Asset<eng::Sprite>& s) {
    if (head) head->sprite = s;
}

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
