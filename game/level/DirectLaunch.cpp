/*
 * Fills the shared Level_Holder with a level, and for a direct level start also a car and weapon,
 * when a scene opens without the menus having done so. Both functions first check whether the
 * choice is already there, then publish the level list, apply the saved progress and pick what is
 * still unset.
 */
#include "game/level/DirectLaunch.hpp"

#include <algorithm>

#include "engine/ads/Ads.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/Game.hpp"
#include "game/data/Catalogue.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/SaveSystem.hpp"

namespace rg {

void prepareDirectLaunch(eng::Game& game, const eng::AudioMixer* mixer) {
    Level_Holder& holder = Level_Holder::of(game);
    // A start from the menus has all three set and leaves here; if even one is unset, only the
    // unset ones are chosen below.
    if (holder.currentLevel && holder.currentCar && holder.currentWeapon) return;

    // As the title screen would have done: the ads are configured once per world.
    game.system<eng::Ads>().initializeFromSettings();
    auto catalogue = game.assets().load<Catalogue>(Catalogue::kPath);
    holder.checkFirstPlay();
    if (holder.levels.empty()) holder.setLevels(catalogue->levels);
    holder.applySavedProgress(mixer);

    if (!holder.currentLevel) {
        int wanted = game.settings().get<int>("launch.level", 1);
        int count = int(holder.levels.size());
        // Levels are numbered from 1 in the setting but from 0 in the holder: with 10 levels, 10
        // gives index 9, while 0 or 11 is logged and gives index 0.
        if (wanted < 1 || wanted > count) {
            game.log().error("there is no level " + std::to_string(wanted) + "; playing level 1");
            wanted = 1;
        }
        holder.setCurrentLevel(wanted - 1);
    }
    if (!holder.currentCar) {
        PlayerCarData cars = SaveSystem::loadCarOrFirstRun(game);
        // A saved id outside the catalogue is pulled to the nearest entry: with 5 cars, id 7
        // becomes 4.
        size_t id = size_t(std::clamp<int>(cars.currentId, 0, int(catalogue->cars.size()) - 1));
        holder.setCurrentCar(catalogue->cars[id]);
    }
    if (!holder.currentWeapon) {
        PlayerWeaponData weapons = SaveSystem::loadWeaponOrFirstRun(game);
        size_t id = size_t(std::clamp<int>(weapons.id, 0, int(catalogue->weapons.size()) - 1));
        holder.setCurrentWeapon(*catalogue->weapons[id]);
        // A weapon with no entry in the saved levels counts as level 0; saved values are kept
        // within 0 to 5.
        holder.weaponLevel = id < weapons.level.size() ? std::clamp(weapons.level[id], 0, 5) : 0;
    }
}

void prepareGarageLaunch(eng::Game& game, const eng::AudioMixer* mixer) {
    Level_Holder& holder = Level_Holder::of(game);
    if (!holder.levels.empty()) return;

    auto catalogue = game.assets().load<Catalogue>(Catalogue::kPath);
    holder.setLevels(catalogue->levels);
    holder.checkFirstPlay();
    std::optional<PlayerProgressData> progress = holder.applySavedProgress(mixer);
    game.system<eng::Ads>().initializeFromSettings();
    // A level already set by this point is kept, and launch.level is not read.
    if (holder.currentLevel) return;
    int count = int(holder.levels.size());
    // No saved progress counts as level 1. The highest level reached serves both as the default
    // and as the fallback: reached 4 of 10 with 12 requested prepares level 4.
    int reached = std::clamp(progress ? progress->level : 1, 1, count);
    int wanted = game.settings().get<int>("launch.level", reached);
    if (wanted < 1 || wanted > count) {
        game.log().error("there is no level " + std::to_string(wanted) + "; the garage prepares level " +
                         std::to_string(reached));
        wanted = reached;
    }
    holder.setCurrentLevel(wanted - 1);
}

}  // namespace rg
