/*
 * Moves its object along x by speed times frame time; a negative speed would move it towards -x.
 */
#include "game/world/Move_Cloud.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"

namespace rg {

void Move_Cloud::fields(eng::Fields& f) {
    f.field("speed", speed);
}

void Move_Cloud::update() {
    gameObject().translate({speed * game().time().deltaTime, 0, 0});
}

ENG_REGISTER_BEHAVIOUR(Move_Cloud);

}  // namespace rg
