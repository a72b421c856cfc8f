/*
 * Runs the garage screen: it keeps working copies of the coins, fuel and cars, shows them in
 * either language, takes payments and leaves for another scene. The saved records are the
 * authority; loadData() and refreshData() copy from them and then raise an event for listeners. A
 * purchase runs through purchase(), pay() and decreaseCoins(), with its writes grouped, and
 * update() settles those whose storing is still pending. Code that changes a record must refresh
 * the copies afterwards, or the counters and playable() go on using old values.
 */
#include "game/menus/PrepairingUiManager.hpp"

#include "engine/ads/Ads.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/data/Counters.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/level/DirectLaunch.hpp"
#include "game/menus/FuelSystem.hpp"
#include "game/menus/GarageWidgets.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(PrepairingUiManager);

using garage::setActive;

void PrepairingUiManager::fields(eng::Fields& f) {
    f.field("isPersian", isPersian)
        .field("persianpanel", persianpanel)
        .field("englishpanel", englishpanel)
        .field("uiCoin", uiCoin)
        .field("puiCoin", puiCoin)
        .field("loadingScreen", loadingScreen)
        .field("setpanelen", setpanelen)
        .field("setpanelper", setpanelper)
        .field("audioMixer", audioMixer)
        .field("coins", coins)
        .field("fuel", fuel);
    f.op("changeToPersian", &PrepairingUiManager::changeToPersian)
        .op("changeToEnglish", &PrepairingUiManager::changeToEnglish)
        .op("openSettings", &PrepairingUiManager::openSettings)
        .op("closeSettings", &PrepairingUiManager::closeSettings);
}

void PrepairingUiManager::validate(eng::Validation& v) const {
    if (!persianpanel) v.fail("persianpanel", "the Persian garage panel");
    if (!englishpanel) v.fail("englishpanel", "the English garage panel");
    if (!uiCoin || !uiCoin->getComponent<eng::Text>())
        v.fail("uiCoin", "the English coin counter, with a Text");
    if (!puiCoin || !puiCoin->getComponent<eng::Text>())
        v.fail("puiCoin", "the Persian coin counter, with a Text");
    if (!loadingScreen) v.fail("loadingScreen", "the loading screen");
}

void PrepairingUiManager::awake() {
    // Started straight from the command line, the garage finds the shared state as the title
    // screen would have left it.
    prepareGarageLaunch(game(), audioMixer.get());
    auto& ads = game().system<eng::Ads>();
    // Asked for on entry because the fuel panel can show an ad only once one has loaded.
    ads.load(ads.rewardedPlacement());
}

void PrepairingUiManager::start() {
    Level_Holder& holder = Level_Holder::of(game());
    // Reaching the garage ends the first run: from here on LevelButton::setlevel() leads to the
    // garage instead of the intro.
    if (holder.firstPlay) holder.firstPlay = false;
    holder.invokeSceneChanged();
    // Tab follows the reading order of the language shown (Persian panels are mirrored).
    game().system<eng::UiSystem>().setRightToLeft([&holder] { return holder.ispersian; });
    if (game().trace().enabled()) game().traceEvent("scene", {{"name", game().activeSceneName()}});
    // The copies are filled before the panel for the language is shown.
    loadData();
    isPersian = holder.ispersian;
    setActive(isPersian ? persianpanel : englishpanel, true);
}

PlayerCarData PrepairingUiManager::storedCars(eng::Game& game) {
    PlayerCarData r = SaveSystem::loadCarOrFirstRun(game);
    // The clamp touches just the returned copy; nothing is written back to the record here.
    for (auto& l : r.level) l = garage::clampLevel(l);
    return r;
}

PlayerWeaponData PrepairingUiManager::storedWeapons(eng::Game& game) {
    PlayerWeaponData r = SaveSystem::loadWeaponOrFirstRun(game);
    for (auto& l : r.level) l = garage::clampLevel(l);
    return r;
}

// Both languages' counters are written, the hidden one too, so a switch of language shows the
// right number at once.
void PrepairingUiManager::showCoins() {
    garage::setText(uiCoin, counterText(coins, kCoinDigits));
    garage::setText(puiCoin, counterText(coins, kCoinDigits));
}

void PrepairingUiManager::loadData() {
    cashdata = SaveSystem::loadCashOrFirstRun(game());
    carData = storedCars(game());
    coins = cashdata.Coins;
    fuel = cashdata.Fuel;
    showCoins();
    Loaded.raise();
}

// Unlike loadData() this leaves fuel alone and raises Refresh, not Loaded. A caller that needs the
// stored fuel must copy it itself, as update() does.
void PrepairingUiManager::refreshData() {
    cashdata = SaveSystem::loadCashOrFirstRun(game());
    carData = storedCars(game());
    coins = cashdata.Coins;
    showCoins();
    Refresh.raise();
}

// True means the lowered record was saved. A negative amount is refused since subtracting it would
// add coins.
bool PrepairingUiManager::decreaseCoins(int32_t amount) {
    if (amount < 0 || coins < amount) return false;
    // The record as stored now: it keeps the fuel added since the garage loaded its copy, and
    // coins shown from an older copy never pay for what the file cannot.
    std::optional<PlayerCashData> stored = SaveSystem::loadCash(game());
    // Say 1500 coins are shown but the record holds 800: a price of 1000 passes the first test and
    // fails here, and the refresh brings the counter down to 800.
    if (!stored || stored->Coins < amount) {
        refreshData();
        return false;
    }
    stored->Coins -= amount;
    bool saved = SaveSystem::saveCash(game(), *stored);
    // Read back whether or not the save worked, so the counter follows the record and not the
    // hoped-for sum.
    refreshData();
    return saved;
}

void PrepairingUiManager::increaseCoins(int32_t amount) {
    // The amount is added to the record as just read, not to the coins shown, so an outdated copy
    // is never written back.
    PlayerCashData stored = SaveSystem::loadCashOrFirstRun(game());
    stored.Coins = garage::saturatingAdd(stored.Coins, amount);
    SaveSystem::saveCash(game(), stored);
    refreshData();
}

// `store` writes the item and returns whether that worked; it must hold a callable, while `undo`
// may be empty. True can come back while the records are still waiting to be stored, so the final
// outcome is traced later by update().
bool PrepairingUiManager::purchase(std::string_view item, int32_t price, const std::function<bool()>& store,
                                   const std::function<void()>& undo) {
    std::optional<PlayerCashData> stored = SaveSystem::loadCash(game());
    // Checked before the group opens, so a player who is short causes no write. A price of 0 is
    // allowed.
    if (price < 0 || !stored || stored->Coins < price || coins < price) {
        refuse(item, price, "short");
        return false;
    }
    // The item and its price are kept together or not at all.
    SaveSystem::Together together(game());
    const bool paid = pay(item, price, store, undo);
    // The group is closed on the unpaid path too, after pay() has run any undo inside it. Its
    // number is the key for asking about the outcome later.
    const uint64_t group = together.close();
    if (!paid) return false;
    if (SaveSystem::lasting(game()).state(group) == SaveSystem::Lasting::State::Waiting)
        storing_.push_back({std::string(item), price, group});
    else
        tracePaid(std::string(item), price, "paid");
    // A double tap buys one thing: the button tapped, and whatever the purchase put under the
    // finger (an upgrade where the buy was, another weapon scrolled there), wait a moment.
    game().system<eng::UiSystem>().holdAfterClick(kPurchaseHold);
    return true;
}

// The item goes first and the coins second: a failed item write costs nothing, and a failed
// payment is answered by undoing the item.
bool PrepairingUiManager::pay(std::string_view item, int32_t price, const std::function<bool()>& store,
                              const std::function<void()>& undo) {
    if (!store()) {
        refuse(item, price, "itemNotSaved");
        return false;
    }
    if (!decreaseCoins(price)) {
        // The item is not the player's until it is paid for.
        if (undo) undo();
        refuse(item, price, "notPaid");
        return false;
    }
    return true;
}

// The coins traced are those left after the purchase or, for one that was not stored, those given
// back.
void PrepairingUiManager::tracePaid(const std::string& item, int32_t price, const char* result) {
    if (game().trace().enabled())
        game().traceEvent("purchase",
                          {{"item", item}, {"price", price}, {"coins", coins}, {"result", result}});
}

void PrepairingUiManager::update() {
    if (storing_.empty()) return;
    const SaveSystem::Lasting& lasting = SaveSystem::lasting(game());
    // The iterator moves on by hand: past a waiting entry with ++, past a settled one through what
    // erase() returns.
    for (auto it = storing_.begin(); it != storing_.end();) {
        const SaveSystem::Lasting::State state = lasting.state(it->group);
        if (state == SaveSystem::Lasting::State::Waiting) {
            ++it;
            continue;
        }
        if (state == SaveSystem::Lasting::State::Failed) {
            // The records are as they were before it: the coins (and fuel) are the player's
            // again, the shops show what is owned, on the car or weapon browsed.
            fuel = SaveSystem::loadCashOrFirstRun(game()).Fuel;
            refreshData();
            // Both panels are visited so that the language not on screen does not keep the old
            // fuel.
            for (eng::GameObject* panel : {persianpanel.get(), englishpanel.get()})
                if (panel)
                    for (FuelSystem* f : panel->getComponentsInChildren<FuelSystem>(true)) f->showFuel();
        }
        tracePaid(it->item, it->price, state == SaveSystem::Lasting::State::Kept ? "paid" : "notStored");
        it = storing_.erase(it);
    }
}

// Records a refusal in the trace and changes nothing; callers have already undone whatever needed
// it.
void PrepairingUiManager::refuse(std::string_view item, int32_t price, std::string_view reason) {
    if (game().trace().enabled())
        game().traceEvent("purchase", {{"item", std::string(item)},
                                       {"price", price},
                                       {"coins", coins},
                                       {"result", std::string(reason)}});
}

// Answers from the copies in memory, without reading a record. An Id must be an index into
// purchased: with three entries, Id 3 is refused just as -1 is, and the sign is tested before the
// cast to size_t.
bool PrepairingUiManager::playable() const {
    const auto& car = Level_Holder::of(game()).currentCar;
    if (fuel <= 0 || !car || car->Id < 0 || size_t(car->Id) >= carData.purchased.size()) return false;
    return carData.purchased[size_t(car->Id)];
}

// The same test made on records read afresh, for when the copies may be behind; it leaves those
// copies unchanged.
bool PrepairingUiManager::playableNow() {
    const auto& car = Level_Holder::of(game()).currentCar;
    if (!car) return false;
    PlayerCashData cash = SaveSystem::loadCashOrFirstRun(game());
    PlayerCarData cars = storedCars(game());
    return cash.Fuel > 0 && car->Id >= 0 && size_t(car->Id) < cars.purchased.size() &&
           cars.purchased[size_t(car->Id)];
}

void PrepairingUiManager::playSound(const char* name) {
    if (auto* o = game().findWithTag("AudioManager"))
        if (auto* sounds = o->getComponent<AudioManager>()) sounds->playClip(name);
}

bool PrepairingUiManager::loadWithLoadingScreen(const char* scene) {
    // The first request wins: a second tap while the scene is on its way gets false and cannot
    // change the destination.
    if (leaving_) return false;
    leaving_ = true;
    setActive(loadingScreen, true);
    game().loadScene(scene);
    return true;
}

void PrepairingUiManager::switchLanguage(bool persian) {
    // The settings pop-up stays open across the switch, now in the other language.
    bool settingsOpen =
        (setpanelen && setpanelen->activeSelf()) || (setpanelper && setpanelper->activeSelf());
    // The tab order set in start() reads this flag through its callback, so it follows the switch
    // without being set again.
    Level_Holder::of(game()).ispersian = persian;
    isPersian = persian;
    setActive(persian ? englishpanel : persianpanel, false);
    setActive(persian ? persianpanel : englishpanel, true);
    setActive(setpanelen, settingsOpen && !persian);
    setActive(setpanelper, settingsOpen && persian);
    // Raised last, so listeners redraw with the new language and panels already in place.
    Refresh.raise();
}

void PrepairingUiManager::changeToPersian() {
    switchLanguage(true);
}
void PrepairingUiManager::changeToEnglish() {
    switchLanguage(false);
}

void PrepairingUiManager::openSettings() {
    playSound("Button");
    setActive(isPersian ? setpanelper : setpanelen, true);
}

void PrepairingUiManager::closeSettings() {
    playSound("Button");
    // Both pop-ups are closed, whichever language is showing.
    setActive(setpanelen, false);
    setActive(setpanelper, false);
}

}  // namespace rg
