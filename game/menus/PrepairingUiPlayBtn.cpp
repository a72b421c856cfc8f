/*
 * Leaves the garage for GamePlay or FirstScene through the manager's loading screen, and ignores
 * both buttons once the manager is leaving, so a second press starts no second load.
 */
#include "game/menus/PrepairingUiPlayBtn.hpp"

#include "engine/core/Game.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/menus/PrepairingUiManager.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(PrepairingUiPlayBtn);

void PrepairingUiPlayBtn::fields(eng::Fields& f) {
    f.field("manager", manager);
    f.op("play", &PrepairingUiPlayBtn::play).op("Back", &PrepairingUiPlayBtn::Back);
}

void PrepairingUiPlayBtn::validate(eng::Validation& v) const {
    if (!manager) v.fail("manager", "the garage's PrepairingUiManager");
}

void PrepairingUiPlayBtn::play() {
    if (!manager || manager->leaving()) return;
    manager->playSound("Button");
    if (!manager->playableNow()) {
        // A refused start refreshes the garage, so a button that looked open catches up with the
        // records.
        manager->refreshData();
        return;
    }
    manager->loadWithLoadingScreen("GamePlay");
}

void PrepairingUiPlayBtn::Back() {
    if (!manager || manager->leaving()) return;
    manager->playSound("Button");
    // Set before the load is asked for, so the flag is in the shared state when FirstScene starts.
    Level_Holder::of(game()).openMenu = true;
    manager->loadWithLoadingScreen("FirstScene");
}

}  // namespace rg
