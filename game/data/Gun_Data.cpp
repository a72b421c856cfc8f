/*
 * Turns a weapon's JSON into a checked, shared Gun_Data and works out its values at each upgrade
 * level. The loader checks that fields are present, then fills the record, then tests the
 * effective values through the same functions that callers use, so a gun it returns has a positive
 * rate and magazine at levels 0 to 5.
 */
#include "game/data/Gun_Data.hpp"

#include "engine/content/JsonContext.hpp"
#include "engine/content/RecordLoader.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "game/data/CatalogueFile.hpp"

namespace rg {

void Gun_Data::fields(eng::Fields& f) {
    f.field("gun_id", gun_id).field("baseDamage", baseDamage).field("baseAcc", baseAcc);
    f.field("baseRange", baseRange)
        .field("baseRof", baseRof)
        .field("baseMag", baseMag)
        .field("bullet", bullet);
    f.field("shootSound", shootSound).field("reloadSound", reloadSound).field("isContinuos", isContinuos);
    f.field("cost", cost).field("level1", level1).field("level2", level2).field("level3", level3);
    f.field("level4", level4).field("level5", level5);
}

// The loader and sum() both reach the steps through this switch, so a further step needs a case
// here as well as a longer loop in load().
const Gunlevel* Gun_Data::getlevel(int level) const {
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

namespace {
// Adds one value of steps 1 to level to the base. With a base of 10 and steps of 2 and 3, level 2
// gives 15. Level 0 or below gives the base; above 5 the null steps are skipped, so the result
// stays that of level 5.
template <class Step>
int32_t sum(const Gun_Data& g, int32_t base, int level, Step step) {
    for (int k = 1; k <= level; ++k)
        if (auto* s = g.getlevel(k)) base += step(*s);
    return base;
}
}  // namespace

int32_t Gun_Data::damageAt(int l) const {
    return sum(*this, baseDamage, l, [](const Gunlevel& s) { return s.dmg; });
}
int32_t Gun_Data::accAt(int l) const {
    return sum(*this, baseAcc, l, [](const Gunlevel& s) { return s.acc; });
}
int32_t Gun_Data::rangeAt(int l) const {
    return sum(*this, baseRange, l, [](const Gunlevel& s) { return s.rng; });
}
int32_t Gun_Data::rofAt(int l) const {
    return sum(*this, baseRof, l, [](const Gunlevel& s) { return s.rof; });
}
int32_t Gun_Data::magAt(int l) const {
    return sum(*this, baseMag, l, [](const Gunlevel& s) { return s.clip; });
}

std::shared_ptr<const Gun_Data> Gun_Data::load(eng::AssetCache& cache, const std::string& path) {
    auto j = eng::parseContentJson(cache.readText(path), path);
    auto gun = std::make_shared<Gun_Data>();
    CatalogueFile::requireFields(*gun, j, path);
    // The check above covers only the gun's own fields, so each step object gets its own; a
    // missing value is named like "level3.dmg".
    for (int k = 1; k <= 5; ++k) {
        std::string step = "level" + std::to_string(k);
        // fields() is not const, hence the cast; the gun itself was created non-const, so this is
        // allowed.
        CatalogueFile::requireFields(*const_cast<Gunlevel*>(gun->getlevel(k)), j[step], path, step + ".");
    }
    // Runs after the presence checks, because a field absent from the JSON must be reported and
    // not left at its default of 0.
    eng::loadRecord(*gun, j, cache, path);
    if (!gun->bullet) CatalogueFile::fail(path, "bullet", "a projectile template, not null");
    if (gun->cost < 0) CatalogueFile::fail(path, "cost", "a price of 0 or more");
    // Every level is tested, not just the base, because a step may be negative: a base rate of 2
    // with a first step of -2 gives 0 at level 1.
    for (int k = 0; k <= 5; ++k) {
        // The wait between shots is 1 / rate, and an empty magazine starts a reload.
        if (gun->rofAt(k) <= 0)
            CatalogueFile::fail(path, "baseRof",
                                "a rate of fire above 0 at every upgrade level (level " + std::to_string(k) +
                                    " has " + std::to_string(gun->rofAt(k)) + ")");
        if (gun->magAt(k) <= 0)
            CatalogueFile::fail(path, "baseMag",
                                "a magazine above 0 at every upgrade level (level " + std::to_string(k) +
                                    " has " + std::to_string(gun->magAt(k)) + ")");
        // Level 0 has no step, so getlevel(0) is null and must not be read.
        if (k > 0 && gun->getlevel(k)->cost < 0)
            CatalogueFile::fail(path, "level" + std::to_string(k) + ".cost", "a price of 0 or more");
    }
    return gun;
}

ENG_REGISTER_ASSET_LOADER(Gun_Data, Gun_Data::load);

}  // namespace rg
