/*
 * Loads a car's record from JSON and works out its stats at an upgrade level. load() checks that
 * the fields are there, fills the record, then checks its values; hpAt() and speedAt() later add
 * up the steps that getlevel() hands out.
 */
#include "game/data/Car_Data.hpp"

#include "engine/content/JsonContext.hpp"
#include "engine/content/RecordLoader.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "game/data/CatalogueFile.hpp"

namespace rg {

void Car_Data::fields(eng::Fields& f) {
    f.field("Id", Id).field("name", name).field("GamePrefab", GamePrefab).field("maxHp", maxHp);
    f.field("maxSpeed", maxSpeed).field("cost", cost).field("turretCost", turretCost);
    f.field("level1", level1).field("level2", level2).field("level3", level3).field("level4", level4);
    f.field("level5", level5);
}

// Level 0 is the bare car and has no step, so it gives null, as does a level above 5.
const CarLevel* Car_Data::getlevel(int level) const {
    switch (level) {
        case 1:
            return &level1;
        case 2:
            return &level2;
        case 3:
            return &level3;
        case 4:
            return &level4;
        case 5:
            return &level5;
        default:
            return nullptr;
    }
}

// Steps add up: maxHp 100 with hp 20 and 30 in the first two steps gives 150 at level 2. Levels
// past 5 add nothing more.
int32_t Car_Data::hpAt(int level) const {
    int32_t v = maxHp;
    for (int k = 1; k <= level; ++k)
        if (auto* s = getlevel(k)) v += s->hp;
    return v;
}

int32_t Car_Data::speedAt(int level) const {
    int32_t v = maxSpeed;
    for (int k = 1; k <= level; ++k)
        if (auto* s = getlevel(k)) v += s->speed;
    return v;
}

std::shared_ptr<const Car_Data> Car_Data::load(eng::AssetCache& cache, const std::string& path) {
    auto j = eng::parseContentJson(cache.readText(path), path);
    auto car = std::make_shared<Car_Data>();
    CatalogueFile::requireFields(*car, j, path);
    // The steps are nested objects, so each is checked on its own, under a prefix such as
    // "level3.".
    for (int k = 1; k <= 5; ++k) {
        std::string step = "level" + std::to_string(k);
        CatalogueFile::requireFields(*const_cast<CarLevel*>(car->getlevel(k)), j[step], path, step + ".");
    }
    eng::loadRecord(*car, j, cache, path);
    if (car->GamePrefab.path().empty())
        CatalogueFile::fail(path, "GamePrefab", "a car template to clone, not null");
    if (car->cost < 0 || car->turretCost < 0) CatalogueFile::fail(path, "cost", "prices of 0 or more");
    for (int k = 1; k <= 5; ++k)
        if (car->getlevel(k)->cost < 0)
            CatalogueFile::fail(path, "level" + std::to_string(k) + ".cost", "a price of 0 or more");
    // Runs after loadRecord(), which fills in the values, and starts at 0 to cover the bare car. A
    // step's hp may be negative: maxHp 100 with -120 at level 1 gives -20 and is refused.
    for (int k = 0; k <= 5; ++k)
        if (car->hpAt(k) <= 0)
            CatalogueFile::fail(path, "maxHp",
                                "hit points above 0 at every upgrade level (level " + std::to_string(k) +
                                    " has " + std::to_string(car->hpAt(k)) + ")");
    return car;
}

ENG_REGISTER_ASSET_LOADER(Car_Data, Car_Data::load);

}  // namespace rg
