#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/content/LazyAsset.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/AssetCache.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Template.hpp"
#include "game/data/CarLevel.hpp"

namespace rg {

// One car of the catalogue (a data asset below content/catalogue/). Read-only at run time.
struct Car_Data {
    int32_t Id = 0;
    std::string name;
    eng::LazyAsset<eng::Template> GamePrefab;  // loaded as a level begins, not with the garage
    int32_t maxHp = 0;
    int32_t maxSpeed = 0;
    int32_t cost = 0;
    int32_t turretCost = 0;
    CarLevel level1, level2, level3, level4, level5;

    void fields(eng::Fields& f);

    // Step 1 to 5; null for any other value, 0 included.
    const CarLevel* getlevel(int level) const;
    // Effective values at upgrade level 0 to 5: the base plus steps 1 to level.
    int32_t hpAt(int level) const;
    int32_t speedAt(int level) const;

    // The data-asset loader: every field present, all five steps, a template to clone.
    static std::shared_ptr<const Car_Data> load(eng::AssetCache& cache, const std::string& path);
};

}  // namespace rg
