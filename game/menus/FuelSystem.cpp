/*
 * Shows the fuel held by the manager, sets the play button to match, and adds fuel to the saved
 * cash record. Drawing reads manager->fuel, while adding starts from the stored record and copies
 * the result to the manager once it is saved.
 */
#include "game/menus/FuelSystem.hpp"

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "game/data/Counters.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/menus/GarageWidgets.hpp"
#include "game/menus/PrepairingUiManager.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(FuelSystem);

void FuelSystem::fields(eng::Fields& f) {
    f.field("manager", manager).field("playBtn", playBtn).field("text", text).field("image", image);
}

void FuelSystem::validate(eng::Validation& v) const {
    if (!manager) v.fail("manager", "the garage's PrepairingUiManager");
    if (!playBtn || !playBtn->getComponent<eng::Button>()) v.fail("playBtn", "the garage's play button");
    if (!text || !text->getComponent<eng::Text>()) v.fail("text", "the fuel counter's Text");
    auto* animator = image ? image->getComponent<eng::Animator>() : nullptr;
    if (!animator)
        v.fail("image", "the fuel icon, with an Animator");
    else
        animator->expectParameter(v, "image", "Shake", eng::AnimatorController::ParameterType::Trigger);
}

// Also each time the panel comes into view: the fuel may have changed in the other language's panel.
void FuelSystem::onEnable() {
    checkFuel();
}

void FuelSystem::showFuel() {
    if (!manager) return;
    garage::setText(text, counterText(manager->fuel, kFuelDigits));
    garage::setInteractable(playBtn, manager->playable());
}

// Adds the shake to showFuel(). increaseGasoline() calls showFuel() directly, so adding fuel never
// shakes the icon.
void FuelSystem::checkFuel() {
    if (!manager) return;
    showFuel();
    if (manager->fuel <= 0)
        if (auto* animator = image ? image->getComponent<eng::Animator>() : nullptr)
            animator->setTrigger("Shake");
}

bool FuelSystem::increaseGasoline(int amount) {
    if (!manager) return false;
    std::optional<PlayerCashData> stored = SaveSystem::loadCash(game());
    if (!stored) return false;
    // A stored 2 plus 5 gives 7; near the 32-bit maximum the sum stops there. An amount of 0 also
    // ends in the false below.
    int32_t after = garage::saturatingAdd(stored->Fuel, amount);
    if (after == stored->Fuel) return false;  // full up: nothing to store
    stored->Fuel = after;
    // The rest of the record goes back as read. The manager's fuel changes only after a successful
    // save, so a failure leaves the counter as it was.
    if (!SaveSystem::saveCash(game(), *stored)) return false;
    manager->fuel = after;
    showFuel();
    return true;
}

}  // namespace rg
