/*
 * Sells single uses of six abilities for coins and shows how many of each are in stock. The six
 * buy operations differ only in name, price and stock member and meet in buy(), which decides from
 * the stored record, has the manager refuse or carry out the purchase, then reloads the record and
 * redraws. playerData is thus a copy for display and never the basis of a purchase. Without a
 * manager the counters still work, but buying does nothing.
 */
#include "game/menus/AbilitySelector.hpp"

#include <limits>
#include <string>

#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "game/data/Counters.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/menus/GarageWidgets.hpp"
#include "game/menus/PrepairingUiManager.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(AbilitySelector);

void AbilitySelector::fields(eng::Fields& f) {
    f.field("med", med)
        .field("dyn", dyn)
        .field("nit", nit)
        .field("shield", shield)
        .field("flash", flash)
        .field("turret", turret)
        .field("medCost", medCost)
        .field("dynCost", dynCost)
        .field("nitCost", nitCost)
        .field("shieldCost", shieldCost)
        .field("flashCost", flashCost)
        .field("turretCost", turretCost)
        .field("manager", manager);
    f.op("buyMed", &AbilitySelector::buyMed)
        .op("buyDynamite", &AbilitySelector::buyDynamite)
        .op("buyNitro", &AbilitySelector::buyNitro)
        .op("buyShield", &AbilitySelector::buyShield)
        .op("buyFlashbang", &AbilitySelector::buyFlashbang)
        .op("buyTurret", &AbilitySelector::buyTurret);
}

void AbilitySelector::validate(eng::Validation& v) const {
    // The pairs hold addresses of the refs, so *ref is the ref itself; it is tested before it is
    // followed, and an empty one is reported like one without a Text.
    for (auto [name, ref] :
         {std::pair{"med", &med}, std::pair{"dyn", &dyn}, std::pair{"nit", &nit},
          std::pair{"shield", &shield}, std::pair{"flash", &flash}, std::pair{"turret", &turret}})
        if (!*ref || !(*ref)->getComponent<eng::Text>()) v.fail(name, "the stock counter, with a Text");
    // Zero is allowed and makes the ability free. A negative price would pass the coin test in
    // buy() even with nothing to spend: 0 < -5 is false.
    for (auto [name, cost] : {std::pair{"medCost", medCost}, std::pair{"dynCost", dynCost},
                              std::pair{"nitCost", nitCost}, std::pair{"shieldCost", shieldCost},
                              std::pair{"flashCost", flashCost}, std::pair{"turretCost", turretCost}})
        if (cost < 0) v.fail(name, "a price of 0 or more");
}

// The names must stay in step with the operations registered in fields(). An unknown name gives
// nullopt, which a caller can tell from a price of 0.
std::optional<int32_t> AbilitySelector::priceOf(std::string_view op) const {
    if (op == "buyMed") return medCost;
    if (op == "buyDynamite") return dynCost;
    if (op == "buyNitro") return nitCost;
    if (op == "buyShield") return shieldCost;
    if (op == "buyFlashbang") return flashCost;
    if (op == "buyTurret") return turretCost;
    return std::nullopt;
}

void AbilitySelector::awake() {
    // A tagged object replaces the manager set through the field; that one stays only when no
    // object has the tag.
    if (auto* o = game().findWithTag("GameController")) manager = o->getComponent<PrepairingUiManager>();
}

// Every time the tab (or the other language's panel) comes into view the counters show the stock
// as stored now.
void AbilitySelector::onEnable() {
    playerData = SaveSystem::loadAbilitysOrFirstRun(game());
    refresh();
}

void AbilitySelector::refresh() {
    garage::setText(med, counterText(playerData.Med, kStockDigits));
    garage::setText(dyn, counterText(playerData.Dynamite, kStockDigits));
    garage::setText(nit, counterText(playerData.Nitro, kStockDigits));
    garage::setText(shield, counterText(playerData.Shield, kStockDigits));
    garage::setText(flash, counterText(playerData.FlashBang, kStockDigits));
    garage::setText(turret, counterText(playerData.Turret, kStockDigits));
    // Raised last, so listeners run when the six counters already show the new stock.
    OnRefresh.raise();
}

// The member pointer picks which count of the record is bought, so the checks and the undo are
// written once for all six abilities.
void AbilitySelector::buy(const char* name, int32_t price, int32_t PlayerAbilityData::*stock) {
    if (!manager) return;
    manager->playSound("Button");
    const PlayerAbilityData before = SaveSystem::loadAbilitysOrFirstRun(game());
    // Coins are tested first, so a player who is short and also at the limit is told "short".
    // Having exactly the price is enough.
    if (manager->coins < price) {
        manager->refuse(name, price, "short");
    } else if (before.*stock == std::numeric_limits<int32_t>::max()) {
        manager->refuse(name, price, "maxed");  // one more would be paid for and not stored
    } else {
        PlayerAbilityData after = before;
        // The branch above has ruled out the maximum, so this adds exactly one, for example 4 to
        // 5.
        after.*stock = garage::saturatingAdd(after.*stock, 1);
        eng::Game& g = game();
        // The first callback stores the raised stock and reports whether that worked; the second
        // puts the earlier record back. Both capture locals by reference, so they must not be kept
        // beyond this call.
        manager->purchase(
            name, price, [&] { return SaveSystem::saveAbilitys(g, after); },
            [&] { SaveSystem::saveAbilitys(g, before); });
    }
    // Reloaded after a refusal as well as a purchase, so the counters follow what is stored and
    // not what was attempted.
    playerData = SaveSystem::loadAbilitysOrFirstRun(game());
    refresh();
}

void AbilitySelector::buyMed() {
    buy("Med", medCost, &PlayerAbilityData::Med);
}
void AbilitySelector::buyDynamite() {
    buy("Dynamite", dynCost, &PlayerAbilityData::Dynamite);
}
void AbilitySelector::buyNitro() {
    buy("Nitro", nitCost, &PlayerAbilityData::Nitro);
}
void AbilitySelector::buyShield() {
    buy("Shield", shieldCost, &PlayerAbilityData::Shield);
}
void AbilitySelector::buyFlashbang() {
    buy("FlashBang", flashCost, &PlayerAbilityData::FlashBang);
}
void AbilitySelector::buyTurret() {
    buy("Turret", turretCost, &PlayerAbilityData::Turret);
}

}  // namespace rg
