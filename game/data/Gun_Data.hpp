#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Asset.hpp"
#include "engine/core/AssetCache.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Template.hpp"
#include "game/data/Gunlevel.hpp"
#include "game/data/SoundClip.hpp"

namespace rg {

// One weapon of the gunner, or the turret's gun (a data asset below content/catalogue/).
// Read-only at run time; the level works on a copy (Level_Holder::setCurrentWeapon).
struct Gun_Data {
    int32_t gun_id = 0;  // 1 is the shotgun
    int32_t baseDamage = 0;
    int32_t baseAcc = 0;    // percent
    int32_t baseRange = 0;  // hundredths
    int32_t baseRof = 0;    // shots per second
    int32_t baseMag = 0;
    eng::Asset<eng::Template> bullet;
    SoundClip shootSound;
    SoundClip reloadSound;
    bool isContinuos = false;
    int32_t cost = 0;
    Gunlevel level1, level2, level3, level4, level5;

    void fields(eng::Fields& f);

    // Step 1 to 5; null for any other value, 0 included.
    const Gunlevel* getlevel(int level) const;
    // Effective values at upgrade level 0 to 5: the base plus steps 1 to level.
    int32_t damageAt(int level) const;
    int32_t accAt(int level) const;
    int32_t rangeAt(int level) const;
    int32_t rofAt(int level) const;
    int32_t magAt(int level) const;

    static std::shared_ptr<const Gun_Data> load(eng::AssetCache& cache, const std::string& path);
};

}  // namespace rg
