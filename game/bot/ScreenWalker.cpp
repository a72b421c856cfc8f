#include "game/bot/ScreenWalker.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/bot/AutoPlayer.hpp"
#include "game/bot/Sight.hpp"
#include "game/data/Catalogue.hpp"
#include "game/data/LevelWidgets.hpp"
#include "game/data/MenuWidgets.hpp"
#include "game/data/SaveSystem.hpp"

namespace rg {

namespace {

constexpr int kMenuFinger = 300;

// The ability tab's cards in Shopping::kAbilities' order: the buy button and the price on it.
struct AbilityCard {
    const char* buy;
    const char* price;
};
std::array<AbilityCard, 6> abilitiesOf(const widgets::GarageWidgets& g) {
    return {{{g.abilitiesMedkitBuy, g.abilitiesMedkitBuyText},
             {g.abilitiesShieldBuy, g.abilitiesShieldBuyText},
             {g.abilitiesDynamiteBuy, g.abilitiesDynamiteBuyText},
             {g.abilitiesFlashbangBuy, g.abilitiesFlashbangBuyText},
             {g.abilitiesNitroBuy, g.abilitiesNitroBuyText},
             {g.abilitiesTurretBuy, g.abilitiesTurretBuyText}}};
}

}  // namespace

ScreenWalker::ScreenWalker(AutoPlayer& bot) : bot_(bot) {}

eng::Game& ScreenWalker::game() const {
    return bot_.game();
}

bool ScreenWalker::playScript() {
    if (script_.empty()) return false;
    eng::Input& input = game().system<eng::Input>();
    for (const eng::InputEvent& e : script_.front()) input.push(e);
    script_.pop_front();
    return true;
}

void ScreenWalker::newScreen() {
    idle_ = 20;
    doneShopping_ = false;
    lastChoice_ = {};
    sameChoice_ = 0;
    adAsked_ = false;
    adWait_ = 0;
    introFrames_ = 0;
}

bool ScreenWalker::idle() {
    if (idle_ <= 0) return false;
    --idle_;
    return true;
}

bool ScreenWalker::onPause() {
    // Paused (the window lost its focus, say): a player comes back with Continue.
    for (int i = 0; i < 2; ++i) {
        if (!pauseMenus_[i]) pauseMenus_[i] = find(widgets::pause[i].root);
        if (eng::GameObject* pause = pauseMenus_[i].get(); pause && pause->activeInHierarchy()) {
            tap(find(widgets::pause[i].panelContinue));
            return true;
        }
    }
    return false;
}

eng::GameObject* ScreenWalker::find(const char* path) const {
    return &widget(game(), path);
}

bool ScreenWalker::tap(eng::GameObject* widget) {
    if (!widget || !widget->activeInHierarchy()) return false;
    if (auto* b = widget->getComponent<eng::Button>(); b && !b->interactable) return false;
    // Just bought with, or put there by a purchase: it takes touches again in a moment.
    if (auto* b = widget->getComponent<eng::Selectable>();
        b && b->ignoresPresses(game().time().unscaledTime)) {
        wait(1);
        return true;
    }
    eng::Vec2 at = centreOf(game(), *widget);
    eng::InputEvent down;
    down.kind = eng::InputEvent::Kind::TouchDown;
    down.id = kMenuFinger;
    down.position = at;
    eng::InputEvent up = down;
    up.kind = eng::InputEvent::Kind::TouchUp;
    script_.push_back({down});
    script_.push_back({up});
    script_.push_back({});
    wait(3);  // the screen answers before the next look
    return true;
}

void ScreenWalker::drag(eng::Vec2 from, float dx) {
    eng::InputEvent e;
    e.id = kMenuFinger;
    e.kind = eng::InputEvent::Kind::TouchDown;
    e.position = from;
    script_.push_back({e});
    e.kind = eng::InputEvent::Kind::TouchMove;
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i) {
        e.position = {from.x + dx * float(i) / kSteps, from.y};
        script_.push_back({e});
    }
    // A last crawl, so the list does not coast on after the finger lifts.
    e.position.x += dx > 0 ? 0.1f : -0.1f;
    script_.push_back({e});
    e.kind = eng::InputEvent::Kind::TouchUp;
    script_.push_back({e});
    wait(10);
}

void ScreenWalker::onTitle() {
    if (eng::GameObject* intro = find(widgets::title::intro); intro && intro->activeInHierarchy()) {
        // The first run's intro: skipped with a tap once it has had a look.
        if (++introFrames_ == 90) tap(intro);
        return;
    }
    if (shown(eng::Ref<eng::GameObject>(find(widgets::title::playButton)))) {
        tap(find(widgets::title::playButton));
        return;
    }
    const int reached = SaveSystem::loadProgressOrFirstRun(game()).level;
    if (reached > int(Catalogue::kLevels)) return bot_.stop("allWon");
    const int target = std::max(1, reached);
    const int page = (target - 1) / 30 + 1;
    eng::GameObject* button = find(widgets::title::levels[target - 1]);
    if (button && button->activeInHierarchy()) {
        if (!tap(button)) bot_.stop("locked");  // the saves say reached, the button says no
        return;
    }
    // Another page shows: turn towards the level's.
    for (int p = 1; p <= 3; ++p)
        if (shown(eng::Ref<eng::GameObject>(find(widgets::title::pages[p - 1])))) {
            tap(find(p < page ? widgets::title::next : widgets::title::prev));
            return;
        }
}

void ScreenWalker::onEndPanel(bool won, bool persian) {
    const widgets::VictoryWidgets& victory = widgets::victory[persian];
    const widgets::DefeatWidgets& defeat = widgets::defeat[persian];
    if (bot_.watchesAds()) {
        eng::GameObject* doubling = find(won ? victory.panelDoubleCoins : defeat.panelDoubleCoins);
        if (!adAsked_ && pressable(eng::Ref<eng::GameObject>(doubling))) {
            adAsked_ = true;
            tap(doubling);
            return;
        }
        // Asked and not answered yet: the ad may still be loading (ten seconds at most).
        if (adAsked_ && pressable(eng::Ref<eng::GameObject>(doubling)) && ++adWait_ < 600) return;
    }
    tap(find(won ? victory.panelContinue : defeat.panelLevels));
}

bool ScreenWalker::onAd() {
    // An ad's own panel, drawn above everything while it plays: its close button reads "Close" once
    // the reward is earned.
    for (eng::GameObject* root : game().rootObjects()) {
        if (root->name() != "RewardedAd" || !root->activeInHierarchy()) continue;
        eng::GameObject* label = root->findChild("TopBar/Close/Label");
        auto* text = label ? label->getComponent<eng::Text>() : nullptr;
        if (text && text->text == "Close") tap(root->findChild("TopBar/Close"));
        return true;
    }
    return false;
}

void ScreenWalker::onGarage() {
    for (const widgets::GarageWidgets& garage : widgets::garage)
        if (eng::GameObject* panel = find(garage.root); panel && panel->activeInHierarchy())
            return onGarage(garage);
}

void ScreenWalker::onGarage(const widgets::GarageWidgets& g) {
    // The ability tab's prices, whenever it shows.
    for (int a = 0; a < 6; ++a) {
        eng::GameObject* price = find(abilitiesOf(g)[size_t(a)].price);
        auto* text = price && price->activeInHierarchy() ? price->getComponent<eng::Text>() : nullptr;
        if (!text) continue;
        try {
            abilityPrice_[a] = std::stoi(text->text);
        } catch (...) {
        }
    }
    auto catalogue = game().assets().load<Catalogue>(Catalogue::kPath);
    Shopping::Wallet w;
    w.cars = SaveSystem::loadCarOrFirstRun(game());
    w.weapons = SaveSystem::loadWeaponOrFirstRun(game());
    w.cash = SaveSystem::loadCashOrFirstRun(game());
    w.stock = SaveSystem::loadAbilitysOrFirstRun(game());
    std::copy(std::begin(abilityPrice_), std::end(abilityPrice_), std::begin(w.abilityPrice));
    w.justLost = bot_.lostLast();
    w.habit = bot_.habit();
    w.buysAbilities = bot_.buysAbilities();

    eng::GameObject* fuelPanel = find(g.fuelPanel);
    const bool fuelOpen = fuelPanel && fuelPanel->activeInHierarchy();
    if (!doneShopping_) {
        Shopping::Choice choice = Shopping::shopping(*catalogue, w);
        if (!(choice == lastChoice_)) {
            static constexpr const char* kNames[] = {"nothing",        "fuel",   "car upgrade", "car",
                                                     "weapon upgrade", "weapon", "turret",      "ability"};
            game().log().debug("bot: buys " + std::string(kNames[int(choice.what)]) + " " +
                               std::to_string(choice.index) + " for " + std::to_string(choice.price) +
                               " with " + std::to_string(w.cash.Coins));
        }
        // The fuel panel covers the garage: closed before anything else is bought.
        if (fuelOpen && choice.what != Shopping::Buy::Fuel && choice.what != Shopping::Buy::Nothing) {
            tap(find(g.fuelPanelPanelClose));
            return;
        }
        // One purchase takes a few taps (a tab, the arrows, the list); one that never shows in the
        // saves is given up.
        const bool same = choice == lastChoice_;
        if (!same) lastChoice_ = choice, sameChoice_ = 0;
        const size_t queued = script_.size();
        const bool going =
            choice.what != Shopping::Buy::Nothing && sameChoice_ <= 12 && doShopping(g, choice);
        if (same && script_.size() > queued) ++sameChoice_;  // taps count, waiting for an ad does not
        if (going) return;
        doneShopping_ = true;
    }
    // Done: pop-ups closed, the car shop on its car, then Play.
    if (fuelOpen) {
        tap(find(g.fuelPanelPanelClose));
        return;
    }
    if (!shown(eng::Ref<eng::GameObject>(find(g.carPanel)))) {
        tap(find(g.tabCar));
        return;
    }
    const int car = Shopping::ownCar(*catalogue, w.cars);
    if (eng::GameObject* name = find(g.carsCarName)) {
        auto* text = name->getComponent<eng::Text>();
        int showing = -1;
        for (size_t c = 0; c < catalogue->cars.size(); ++c)
            if (text && catalogue->cars[c]->name == text->text) showing = int(c);
        if (showing >= 0 && showing != car) {
            tap(find(showing < car ? g.nextHolderArrow : g.prevHolderArrow));
            return;
        }
    }
    // Play stays closed without fuel: with no coins for more (and no ads), the campaign is over.
    if (!tap(find(g.play))) bot_.stop(w.cash.Fuel <= 0 ? "outOfFuel" : "playClosed");
}

bool ScreenWalker::doShopping(const widgets::GarageWidgets& g, const Shopping::Choice& c) {
    auto catalogue = game().assets().load<Catalogue>(Catalogue::kPath);
    auto here = [&](const char* path) { return find(path); };
    auto showing = [&](const char* path) { return shown(eng::Ref<eng::GameObject>(here(path))); };
    const int32_t coins = SaveSystem::loadCashOrFirstRun(game()).Coins;
    switch (c.what) {
        case Shopping::Buy::Nothing:
            return false;
        case Shopping::Buy::Fuel: {
            if (!showing(g.fuelPanel)) return tap(here(g.fuelAdd));
            if (coins >= c.price) return tap(here(g.fuelPanelPanelBuy));
            // No ad to watch, none wanted or none that comes: the panel's last resort, a unit for
            // the coins left, once it has waited for one.
            if (showing(g.fuelPanelPanelRescue)) return tap(here(g.fuelPanelPanelRescueTake));
            if (bot_.watchesAds() && !adAsked_) {
                adAsked_ = true;
                return tap(here(g.fuelPanelPanelWatchAd));
            }
            return ++adWait_ < 600;  // the ad, or the last resort, is on its way
        }
        case Shopping::Buy::CarUpgrade:
        case Shopping::Buy::Car:
        case Shopping::Buy::Turret: {
            if (!showing(g.carPanel)) return tap(here(g.tabCar));
            eng::GameObject* name = here(g.carsCarName);
            auto* text = name ? name->getComponent<eng::Text>() : nullptr;
            int shownCar = -1;
            for (size_t k = 0; k < catalogue->cars.size(); ++k)
                if (text && catalogue->cars[k]->name == text->text) shownCar = int(k);
            if (shownCar < 0) return false;
            if (shownCar != c.index)
                return tap(here(shownCar < c.index ? g.nextHolderArrow : g.prevHolderArrow));
            return tap(here(c.what == Shopping::Buy::Turret ? g.carPanelTurretButton : g.carPanelMainButton));
        }
        case Shopping::Buy::Weapon:
        case Shopping::Buy::WeaponUpgrade: {
            if (!showing(g.weapons)) return tap(here(g.tabWeapon));
            if (c.index < 0 || size_t(c.index) >= std::size(g.weaponBuy)) return false;
            eng::GameObject* button =
                here(c.what == Shopping::Buy::Weapon ? g.weaponBuy[c.index] : g.weaponUpgrade[c.index]);
            eng::GameObject* view = here(g.weaponsScroll);
            // The list shows a few weapons at a time: drag the one wanted into view first.
            auto& ui = game().system<eng::UiSystem>();
            eng::Rect r = ui.screenRectOf(*button), v = ui.screenRectOf(*view);
            if (r.min.x < v.min.x || r.max.x > v.max.x) {
                float dx = std::clamp(v.center().x - r.center().x, -v.width() / 2, v.width() / 2);
                drag({v.center().x, v.center().y}, dx);
                return true;
            }
            return tap(button);
        }
        case Shopping::Buy::Ability: {
            if (!showing(g.abilities)) return tap(here(g.tabAbility));
            if (c.price <= 0) return true;  // the prices are read on the next look
            return tap(here(abilitiesOf(g)[size_t(c.index)].buy));
        }
    }
    return false;
}

void ScreenWalker::save(nlohmann::json& bot) const {
    bot["abilityPrice"] = abilityPrice_;
}

void ScreenWalker::load(const nlohmann::json& b) {
    const nlohmann::json& prices = b.at("abilityPrice");
    for (int a = 0; a < 6; ++a) abilityPrice_[a] = prices.at(size_t(a)).get<int32_t>();
}

}  // namespace rg
