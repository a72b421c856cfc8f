#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/AssetCache.hpp"
#include "engine/core/Fields.hpp"
#include "game/data/Car_Data.hpp"
#include "game/data/Gun_Data.hpp"
#include "game/data/Level_Data.hpp"

namespace rg {

// The whole catalogue (content/catalogue/catalogue.json): the 7 cars in Id order, the 6 weapons in
// gun_id order, the turret's gun and the 90 levels in id order. Loading it checks that every id
// equals its position; the holders that keep their own lists (car shop, weapon panels, level
// select) can check theirs with the same functions.
struct Catalogue {
    static constexpr const char* kPath = "catalogue/catalogue.json";
    static constexpr size_t kCars = 7, kWeapons = 6, kLevels = 90;

    std::vector<eng::Asset<Car_Data>> cars;
    std::vector<eng::Asset<Gun_Data>> weapons;
    eng::Asset<Gun_Data> turretGun;
    std::vector<eng::Asset<Level_Data>> levels;

    void fields(eng::Fields& f) {
        f.field("cars", cars).field("weapons", weapons).field("turretGun", turretGun).field("levels", levels);
    }

    // Each throws a ContentError naming `where` (file and field) and the entry at fault.
    static void checkCars(const std::vector<eng::Asset<Car_Data>>& cars, const std::string& where);
    static void checkWeapons(const std::vector<eng::Asset<Gun_Data>>& weapons, const std::string& where);
    static void checkLevels(const std::vector<eng::Asset<Level_Data>>& levels, const std::string& where);

    static std::shared_ptr<const Catalogue> load(eng::AssetCache& cache, const std::string& path);
};

}  // namespace rg
