/*
 * Slides its object along x, scaling speed by frame time so the pace ignores the frame rate.
 */
#include "game/world/Move.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"

namespace rg {

void Move::fields(eng::Fields& f) {
    f.field("speed", speed);
}

void Move::update() {
    gameObject().translate({speed * game().time().deltaTime, 0, 0});
}

ENG_REGISTER_BEHAVIOUR(Move);

}  // namespace rg
