/*
 * Passes the holder object's start, and the object itself, on to the world's one Level_Holder.
 */
#include "game/data/Level_HolderObject.hpp"

#include "engine/core/Game.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "game/data/Level_Holder.hpp"

namespace rg {

void Level_HolderObject::start() {
    Level_Holder::of(game()).holderStarted(gameObject());
}

ENG_REGISTER_BEHAVIOUR(Level_HolderObject);

}  // namespace rg
