/*
 * Opens or closes a buy button by comparing its price with the player's coins. validate holds the
 * configured price against what the bound purchase charges; awake prints it and subscribes check
 * to the selector's and the manager's events, and onEnable repeats the check whenever the button
 * is enabled.
 */
#include "game/menus/AbilityButton.hpp"

#include <string>

#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "game/menus/AbilitySelector.hpp"
#include "game/menus/GarageWidgets.hpp"
#include "game/menus/PrepairingUiManager.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(AbilityButton);

void AbilityButton::fields(eng::Fields& f) {
    f.field("cost", cost).field("selector", selector).field("manager", manager);
}

void AbilityButton::validate(eng::Validation& v) const {
    if (!selector) return v.fail("selector", "the ability tab's AbilitySelector");
    auto* button = getComponent<eng::Button>();
    if (!button) return v.fail("", "a Button on the same object");
    if (!gameObject().findChild("Text")) v.fail("", "a child \"Text\" for the price");
    // The price shown must be the price paid: find what the button buys from its own binding.
    for (const eng::UiBinding& b : button->onClick) {
        // Bindings to other components, and operations without a price, are passed over. The first
        // priced purchase decides: a cost of 50 against a charge of 60 fails, and later bindings
        // are not looked at.
        if (b.component != "AbilitySelector" || !b.target) continue;
        auto* target = b.target->getComponent<AbilitySelector>();
        std::optional<int32_t> price = target ? target->priceOf(b.operation) : std::nullopt;
        if (!price) continue;
        if (*price != cost)
            v.fail("cost", "the price its selector charges for " + b.operation + " (" +
                               std::to_string(*price) + "), found " + std::to_string(cost));
        return;
    }
    v.fail("", "a Button bound to one of the AbilitySelector's buy operations");
}

void AbilityButton::awake() {
    // The controller found by tag replaces the manager from the fields, so this comes before the
    // subscriptions.
    if (auto* o = game().findWithTag("GameController")) manager = o->getComponent<PrepairingUiManager>();
    if (selector) selector->OnRefresh.add(this, &AbilityButton::check);
    if (manager) {
        manager->Loaded.add(this, &AbilityButton::check);
        // Coins spent on another tab's purchase (fuel over this tab) close the buttons they no longer cover.
        manager->Refresh.add(this, &AbilityButton::check);
    }
    garage::setText(gameObject().findChild("Text"), std::to_string(cost));
}

void AbilityButton::onEnable() {
    check();
}

// Having exactly the price is enough: 50 coins open a button that costs 50. Without a manager the
// button keeps its state.
void AbilityButton::check() {
    if (!manager) return;
    if (auto* button = getComponent<eng::Button>()) button->interactable = manager->coins >= cost;
}

}  // namespace rg
