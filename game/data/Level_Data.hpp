#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetCache.hpp"
#include "engine/core/Fields.hpp"
#include "game/data/EnemyInLevel.hpp"

namespace rg {

// One level (a data asset below content/catalogue/): its number, its coins and its enemies in the
// order they are sent. An empty enemy list is a level won as soon as it starts.
struct Level_Data {
    int32_t id = 0;  // 1 to 90
    int32_t coin = 0;
    std::vector<EnemyInLevel> Enemies;

    void fields(eng::Fields& f) { f.field("id", id).field("coin", coin).field("Enemies", Enemies); }

    // The data-asset loader: every enemy has a template and at least one reward entry.
    static std::shared_ptr<const Level_Data> load(eng::AssetCache& cache, const std::string& path);
};

}  // namespace rg
