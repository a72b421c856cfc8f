#include "game/bot/ScreenWalker.hpp"

#include <algorithm>
#include <cstdio>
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
#include "game/data/SaveSystem.hpp"

namespace rg {

namespace {

constexpr int kMenuFinger = 300;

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
    const char* const menus[2] = {"Canvas/PauseEnglish", "Canvas/PausePersian"};
    for (int i = 0; i < 2; ++i) {
        if (!pauseMenus_[i]) pauseMenus_[i] = find(menus[i]);
        if (eng::GameObject* pause = pauseMenus_[i].get(); pause && pause->activeInHierarchy()) {
            tap(pause->findChild("Panel/Continue"));
            return true;
        }
    }
    return false;
}

eng::GameObject* ScreenWalker::find(const std::string& path) const {
    return game().find(path);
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
    if (eng::GameObject* intro = find("IntroCanvas/Intro"); intro && intro->activeInHierarchy()) {
        // The first run's intro: skipped with a tap once it has had a look.
        if (++introFrames_ == 90) tap(intro);
        return;
    }
    if (shown(eng::Ref<eng::GameObject>(find("Canvas/PlayButton")))) {
        tap(find("Canvas/PlayButton"));
        return;
    }
    const int reached = SaveSystem::loadProgressOrFirstRun(game()).level;
    if (reached > int(Catalogue::kLevels)) return bot_.stop("allWon");
    const int target = std::max(1, reached);
    const int page = (target - 1) / 30 + 1;
    char path[64];
    std::snprintf(path, sizeof path, "Canvas/Page%d/Grid/Level%02d", page, target);
    eng::GameObject* button = find(path);
    if (button && button->activeInHierarchy()) {
        if (!tap(button)) bot_.stop("locked");  // the saves say reached, the button says no
        return;
    }
    // Another page shows: turn towards the level's.
    for (int p = 1; p <= 3; ++p)
        if (shown(eng::Ref<eng::GameObject>(find("Canvas/Page" + std::to_string(p))))) {
            tap(find(p < page ? "Canvas/Next" : "Canvas/Prev"));
            return;
        }
}

void ScreenWalker::onEndPanel(eng::GameObject& panel, bool won) {
    if (bot_.watchesAds()) {
        eng::GameObject* doubling = panel.findChild("Panel/DoubleCoins");
        if (!adAsked_ && pressable(eng::Ref<eng::GameObject>(doubling))) {
            adAsked_ = true;
            tap(doubling);
            return;
        }
        // Asked and not answered yet: the ad may still be loading (ten seconds at most).
        if (adAsked_ && pressable(eng::Ref<eng::GameObject>(doubling)) && ++adWait_ < 600) return;
    }
    tap(panel.findChild(won ? "Panel/Continue" : "Panel/Levels"));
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
    for (const char* name : {"Canvas/GarageEnglish", "Canvas/GaragePersian"})
        if (eng::GameObject* panel = find(name); panel && panel->activeInHierarchy()) return onGarage(*panel);
}

void ScreenWalker::onGarage(eng::GameObject& panel) {
    // The ability tab's prices, whenever it shows.
    for (int a = 0; a < 6; ++a) {
        eng::GameObject* price =
            panel.findChild(std::string("Abilities/") + Shopping::kAbilities[a] + "/Buy/Text");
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

    eng::GameObject* fuelPanel = panel.findChild("FuelPanel");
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
            tap(panel.findChild("FuelPanel/Panel/Close"));
            return;
        }
        // One purchase takes a few taps (a tab, the arrows, the list); one that never shows in the
        // saves is given up.
        const bool same = choice == lastChoice_;
        if (!same) lastChoice_ = choice, sameChoice_ = 0;
        const size_t queued = script_.size();
        const bool going =
            choice.what != Shopping::Buy::Nothing && sameChoice_ <= 12 && doShopping(panel, choice);
        if (same && script_.size() > queued) ++sameChoice_;  // taps count, waiting for an ad does not
        if (going) return;
        doneShopping_ = true;
    }
    // Done: pop-ups closed, the car shop on its car, then Play.
    if (fuelOpen) {
        tap(panel.findChild("FuelPanel/Panel/Close"));
        return;
    }
    if (!shown(eng::Ref<eng::GameObject>(panel.findChild("CarPanel")))) {
        tap(panel.findChild("TabCar"));
        return;
    }
    const int car = Shopping::ownCar(*catalogue, w.cars);
    if (eng::GameObject* name = panel.findChild("Cars/CarName")) {
        auto* text = name->getComponent<eng::Text>();
        int showing = -1;
        for (size_t c = 0; c < catalogue->cars.size(); ++c)
            if (text && catalogue->cars[c]->name == text->text) showing = int(c);
        if (showing >= 0 && showing != car) {
            tap(panel.findChild(showing < car ? "NextHolder/Arrow" : "PrevHolder/Arrow"));
            return;
        }
    }
    // Play stays closed without fuel: with no coins for more (and no ads), the campaign is over.
    if (!tap(panel.findChild("Play"))) bot_.stop(w.cash.Fuel <= 0 ? "outOfFuel" : "playClosed");
}

bool ScreenWalker::doShopping(eng::GameObject& panel, const Shopping::Choice& c) {
    auto catalogue = game().assets().load<Catalogue>(Catalogue::kPath);
    auto here = [&](const std::string& path) { return panel.findChild(path); };
    auto showing = [&](const std::string& path) { return shown(eng::Ref<eng::GameObject>(here(path))); };
    const int32_t coins = SaveSystem::loadCashOrFirstRun(game()).Coins;
    switch (c.what) {
        case Shopping::Buy::Nothing:
            return false;
        case Shopping::Buy::Fuel: {
            if (!showing("FuelPanel")) return tap(here("Fuel/Add"));
            if (coins >= c.price) return tap(here("FuelPanel/Panel/Buy"));
            // No ad to watch, none wanted or none that comes: the panel's last resort, a unit for
            // the coins left, once it has waited for one.
            if (showing("FuelPanel/Panel/Rescue")) return tap(here("FuelPanel/Panel/Rescue/Take"));
            if (bot_.watchesAds() && !adAsked_) {
                adAsked_ = true;
                return tap(here("FuelPanel/Panel/WatchAd"));
            }
            return ++adWait_ < 600;  // the ad, or the last resort, is on its way
        }
        case Shopping::Buy::CarUpgrade:
        case Shopping::Buy::Car:
        case Shopping::Buy::Turret: {
            if (!showing("CarPanel")) return tap(here("TabCar"));
            eng::GameObject* name = here("Cars/CarName");
            auto* text = name ? name->getComponent<eng::Text>() : nullptr;
            int shownCar = -1;
            for (size_t k = 0; k < catalogue->cars.size(); ++k)
                if (text && catalogue->cars[k]->name == text->text) shownCar = int(k);
            if (shownCar < 0) return false;
            if (shownCar != c.index)
                return tap(here(shownCar < c.index ? "NextHolder/Arrow" : "PrevHolder/Arrow"));
            return tap(
                here(c.what == Shopping::Buy::Turret ? "CarPanel/TurretButton" : "CarPanel/MainButton"));
        }
        case Shopping::Buy::Weapon:
        case Shopping::Buy::WeaponUpgrade: {
            if (!showing("Weapons")) return tap(here("TabWeapon"));
            eng::GameObject* button = here("Weapons/Scroll/Content/Weapon" + std::to_string(c.index) +
                                           (c.what == Shopping::Buy::Weapon ? "/Buy" : "/Upgrade"));
            eng::GameObject* view = here("Weapons/Scroll");
            if (!button || !view) return false;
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
            if (!showing("Abilities")) return tap(here("TabAbility"));
            if (c.price <= 0) return true;  // the prices are read on the next look
            return tap(here(std::string("Abilities/") + Shopping::kAbilities[c.index] + "/Buy"));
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
