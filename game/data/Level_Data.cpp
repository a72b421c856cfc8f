/*
 * Loads one level's JSON into a shared Level_Data: presence of the fields first, then the values,
 * then the rules for its coins and enemies.
 */
#include "game/data/Level_Data.hpp"

#include "engine/content/JsonContext.hpp"
#include "engine/content/RecordLoader.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "game/data/CatalogueFile.hpp"

namespace rg {

std::shared_ptr<const Level_Data> Level_Data::load(eng::AssetCache& cache, const std::string& path) {
    auto j = eng::parseContentJson(cache.readText(path), path);
    auto level = std::make_shared<Level_Data>();
    // Covers the level's own three fields; the entries inside Enemies are tested after loading, in
    // the loop below.
    CatalogueFile::requireFields(*level, j, path);
    eng::loadRecord(*level, j, cache, path);
    if (level->coin < 0) CatalogueFile::fail(path, "coin", "coins of 0 or more");
    // An empty list passes, and positions in messages count from 0: the second enemy is
    // "Enemies[1]".
    for (size_t i = 0; i < level->Enemies.size(); ++i) {
        const std::string entry = "Enemies[" + std::to_string(i) + "]";
        const auto& e = level->Enemies[i];
        // Looks at the path only, since the template itself is loaded later.
        if (e.prefab.path().empty())
            CatalogueFile::fail(path, entry + ".prefab", "an enemy template, not null");
        // The drop rewards read entry 0 of a dying enemy's list unconditionally.
        if (e.reward.empty())
            CatalogueFile::fail(path, entry + ".reward",
                                "at least one entry (\"None\" for an enemy that drops nothing)");
    }
    return level;
}

ENG_REGISTER_ASSET_LOADER(Level_Data, Level_Data::load);

}  // namespace rg
