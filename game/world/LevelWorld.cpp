/*
 * Picks a world template by level number and clones it as a child at this object's position.
 */
#include "game/world/LevelWorld.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "game/data/Level_Data.hpp"
#include "game/data/Level_Holder.hpp"

namespace rg {

void LevelWorld::fields(eng::Fields& f) {
    f.field("worlds", worlds).field("levelsPerWorld", levelsPerWorld);
}

int LevelWorld::worldFor(int levelId) const {
    if (worlds.empty()) return -1;
    // With 30 levels per world, level 30 gives 29 / 30 = 0 and level 31 gives 1; numbers below 1
    // count as 1.
    int page = levelsPerWorld > 0 ? (std::max(levelId, 1) - 1) / levelsPerWorld : 0;
    return std::min(page, int(worlds.size()) - 1);
}

void LevelWorld::start() {
    const auto& level = Level_Holder::of(game()).currentLevel;
    int index = worldFor(level ? level->id : 1);
    if (index < 0 || !worlds[size_t(index)]) return;
    game().instantiate(*worlds[size_t(index)], gameObject().position(), 0, &gameObject());
}

ENG_REGISTER_BEHAVIOUR(LevelWorld);

}  // namespace rg
