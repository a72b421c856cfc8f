#pragma once
#include <vector>

#include "engine/content/LazyAsset.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Template.hpp"
#include "game/data/Rewards.hpp"

namespace rg {

// One enemy of a level: the vehicle template sent when its turn comes (loaded as the level
// begins, not with the level list) and what it drops.
struct EnemyInLevel {
    eng::LazyAsset<eng::Template> prefab;
    std::vector<Rewards> reward;  // never empty: an enemy that drops nothing has {None}

    void fields(eng::Fields& f) { f.field("prefab", prefab).field("reward", reward); }
};

}  // namespace rg
