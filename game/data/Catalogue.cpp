/*
 * Loads the catalogue and refuses it unless its lists have their fixed lengths and each record's
 * id fits its place, which lets an id serve as an index. The three list checks differ only in
 * count, first id and id field, and share one template. Loading runs them after the record is
 * filled, because they read ids out of the referenced assets.
 */
#include "game/data/Catalogue.hpp"

#include "engine/content/JsonContext.hpp"
#include "engine/content/RecordLoader.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "game/data/CatalogueFile.hpp"

namespace rg {

namespace {

// Id is a callable that reads the id from a T, so one body serves cars, weapons and levels. The
// first mismatch throws, so later entries are not reported.
template <class T, class Id>
void checkList(const std::vector<eng::Asset<T>>& list, size_t count, int first, const std::string& where,
               const char* idName, Id id) {
    if (list.size() != count)
        throw eng::ContentError(where + ": expected " + std::to_string(count) + " entries, found " +
                                std::to_string(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string entry = where + "[" + std::to_string(i) + "]";
        if (!list[i]) throw eng::ContentError(entry + ": expected an asset, found null");
        // Levels count from 1, so entry 0 must have id 1 and entry 89 id 90; cars count from 0, so
        // entry 6 must have id 6. Duplicates and swapped entries fail this test too.
        const int want = first + int(i);
        if (id(*list[i]) != want)
            throw eng::ContentError(entry + " (" + list[i].path() + "): " + idName + " is " +
                                    std::to_string(id(*list[i])) + ", expected " + std::to_string(want) +
                                    " (its position)");
    }
}

}  // namespace

void Catalogue::checkCars(const std::vector<eng::Asset<Car_Data>>& cars, const std::string& where) {
    checkList(cars, kCars, 0, where, "Id", [](const Car_Data& c) { return c.Id; });
}
void Catalogue::checkWeapons(const std::vector<eng::Asset<Gun_Data>>& weapons, const std::string& where) {
    checkList(weapons, kWeapons, 0, where, "gun_id", [](const Gun_Data& g) { return g.gun_id; });
}
void Catalogue::checkLevels(const std::vector<eng::Asset<Level_Data>>& levels, const std::string& where) {
    checkList(levels, kLevels, 1, where, "id", [](const Level_Data& l) { return l.id; });
}

std::shared_ptr<const Catalogue> Catalogue::load(eng::AssetCache& cache, const std::string& path) {
    auto j = eng::parseContentJson(cache.readText(path), path);
    auto c = std::make_shared<Catalogue>();
    CatalogueFile::requireFields(*c, j, path);
    eng::loadRecord(*c, j, cache, path);
    checkCars(c->cars, path + ": field \"cars\"");
    checkWeapons(c->weapons, path + ": field \"weapons\"");
    checkLevels(c->levels, path + ": field \"levels\"");
    // The turret's gun is outside the weapons list, so its gun_id is not compared with a position;
    // it only has to be present.
    if (!c->turretGun) CatalogueFile::fail(path, "turretGun", "the turret's Gun_Data, not null");
    return c;
}

ENG_REGISTER_ASSET_LOADER(Catalogue, Catalogue::load);

}  // namespace rg
