#include "game/level/AutoPlayer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/data/Catalogue.hpp"
#include "game/data/Level_Data.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/level/Basic_Bullet.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/level/HealthBar.hpp"

namespace rg {

namespace {

constexpr int kFireFinger = 100, kAccFinger = 101, kBrakeFinger = 102, kMenuFinger = 300;

bool shown(const eng::Ref<eng::GameObject>& o) {
    return o && o->activeInHierarchy();
}

bool pressable(const eng::Ref<eng::GameObject>& o) {
    if (!shown(o)) return false;
    auto* b = o->getComponent<eng::Button>();
    return b && b->interactable;
}

// The number the enemy indicator shows (its text at child 0 of child 0), if it shows one.
bool indicatorGap(const GameplayManager& m, int& gap) {
    if (!shown(m.enemyIndicator)) return false;
    eng::GameObject* holder = m.enemyIndicator->child(0);
    eng::GameObject* label = holder ? holder->child(0) : nullptr;
    auto* text = label ? label->getComponent<eng::Text>() : nullptr;
    if (!text) return false;
    try {
        gap = std::stoi(text->text);
    } catch (...) {
        return false;
    }
    return true;
}

}  // namespace

eng::Vec2 AutoPlayer::centreOf(const eng::GameObject& widget) const {
    return game().system<eng::UiSystem>().screenRectOf(widget).center();
}

void AutoPlayer::hold(int finger, bool down, eng::Vec2 screen) {
    bool& held = finger == kFireFinger ? fireHeld_ : finger == kAccFinger ? accHeld_ : brakeHeld_;
    if (held == down) return;
    held = down;
    eng::InputEvent e;
    e.kind = down ? eng::InputEvent::Kind::TouchDown : eng::InputEvent::Kind::TouchUp;
    e.id = finger;
    e.position = screen;
    game().system<eng::Input>().push(e);
}

void AutoPlayer::tapIfReady(const eng::Ref<eng::GameObject>& button, double& cooldownUntil, double cooldown) {
    double now = game().time().time;
    if (tapFinger_ != 0 || now < cooldownUntil || !pressable(button)) return;
    cooldownUntil = now + cooldown;
    tapFinger_ = nextTapId_++;
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::TouchDown;
    e.id = tapFinger_;
    e.position = centreOf(*button);
    game().system<eng::Input>().push(e);
}

void AutoPlayer::enableCampaign(int attempts, bool ads, int lastLevel) {
    enabled_ = campaign_ = true;
    attemptLimit_ = std::max(0, attempts);
    lastLevel_ = std::max(0, lastLevel);
    ads_ = ads;
}

void AutoPlayer::beginFrame() {
    if (!enabled_ || finished_) return;
    eng::Input& input = game().system<eng::Input>();
    if (tapFinger_ != 0) {  // a tap is a finger down for one frame
        eng::InputEvent up;
        up.kind = eng::InputEvent::Kind::TouchUp;
        up.id = tapFinger_;
        input.push(up);
        tapFinger_ = 0;
    }
    if (!script_.empty()) {  // a menu touch under way: this frame's part of it
        for (const eng::InputEvent& e : script_.front()) input.push(e);
        script_.pop_front();
        return;
    }
    eng::GameObject* controller = game().findWithTag("GameController");
    if (campaign_) {
        if (controller != screen_.get()) {
            // A new screen: what was under way on the last one is over. A player looks before tapping.
            screen_ = controller;
            idle_ = 20;
            doneShopping_ = false;
            lastChoice_ = {};
            sameChoice_ = 0;
            adAsked_ = false;
            adWait_ = 0;
            introFrames_ = 0;
            levelOver_ = false;
            atNewScreen();
            if (finished_) return;
        }
        if (onAd()) return;
        if (idle_ > 0) {
            --idle_;
            return;
        }
    }
    GameplayManager* level = controller ? controller->getComponent<GameplayManager>() : nullptr;
    if (level) {
        if (level->started()) playLevel(*level);
        return;
    }
    if (!campaign_) return;
    const std::string& scene = game().activeSceneName();
    if (scene == "FirstScene") return onTitle();
    if (scene == "PrepairingPage") {
        for (const char* name : {"Canvas/GarageEnglish", "Canvas/GaragePersian"})
            if (eng::GameObject* panel = find(name); panel && panel->activeInHierarchy())
                return onGarage(*panel);
    }
}

void AutoPlayer::playLevel(GameplayManager& m) {
    // Paused (the window lost its focus, say): a player comes back with Continue.
    const char* const menus[2] = {"Canvas/PauseEnglish", "Canvas/PausePersian"};
    for (int i = 0; i < 2; ++i) {
        if (!pauseMenus_[i]) pauseMenus_[i] = find(menus[i]);
        if (eng::GameObject* pause = pauseMenus_[i].get(); pause && pause->activeInHierarchy()) {
            tap(pause->findChild("Panel/Continue"));
            return;
        }
    }
    for (bool won : {true, false}) {
        const eng::Ref<eng::GameObject>& english = won ? m.enVic : m.enDef;
        const eng::Ref<eng::GameObject>& persian = won ? m.perVic : m.perDef;
        eng::GameObject* panel = shown(english) ? english.get() : shown(persian) ? persian.get() : nullptr;
        if (!panel) continue;
        if (!levelOver_) finish(m, won);
        if (campaign_ && !finished_) onEndPanel(m, *panel, won);
        return;
    }

    const auto& current = Level_Holder::of(game()).currentLevel;
    const int id = current ? current->id : 0;
    const float lapse = 1 - skillAfter(skill_, id == triedLevel_ && lastLost_ ? triesHere_ : 0);
    const double now = game().time().time;

    // Fire is held all the time: the gunner shoots whenever the enemy is on screen. A less practised
    // player lifts the thumb for a moment every few seconds (to look at the other buttons).
    const bool firing = lapse <= 0 || std::fmod(now, kFireCycle) >= lapse * kMostFireLifted * kFireCycle;
    if (m.fbutton) hold(kFireFinger, firing, centreOf(*m.fbutton));

    // The gap: the indicator's number while the enemy is off screen, else the enemy on the road.
    int gap = 0;
    bool onScreen = false;
    if (!indicatorGap(m, gap)) {
        eng::GameObject* enemy = game().findWithTag("Enemy");
        eng::GameObject* car = game().findWithTag("Player");
        if (enemy && car) {
            gap = int(car->position().x - enemy->position().x);
            onScreen = true;
        }
    }
    eng::Camera* camera = eng::Camera::main(game());
    if (camera) {
        // The pads are areas of the screen: far left accelerates, the right edge above the fire button
        // brakes.
        eng::Vec3 accAt = camera->worldToScreen({-6, 0, 0});
        eng::Vec3 brakeAt = camera->worldToScreen({8.5f, 1, 0});
        // A looser hand lets the enemy draw further ahead and come nearer before it answers.
        hold(kAccFinger, float(gap) > kFarGap + lapse * kFarGapSlack, accAt.xy());
        hold(kBrakeFinger, onScreen && float(gap) < kNearGap - lapse * kNearGapSlack, brakeAt.xy());
    }

    useAbilities(m, onScreen, gap, lapse, now);
}

void AutoPlayer::useAbilities(GameplayManager& m, bool onScreen, int gap, float lapse, double now) {
    // A reason to press a button counts once it has lasted the player's reaction time.
    const double reaction = lapse * kSlowestReaction;
    auto reacted = [&](bool reason, double& since) {
        if (!reason) return since = -1, false;
        if (since < 0) since = now;
        return now - since >= reaction;
    };
    float health = m.healthBar && m.healthBar->max > 0 ? m.healthBar->value / m.healthBar->max : 1;
    bool medkit = health < 0.35f - lapse * kMedkitLater;
    bool shield = onScreen && health < 0.7f - lapse * kShieldLater;
    if (habit_ == Habit::Stocker) {
        // A stocker with more than one to spend (the buttons' counters say) presses freely: a
        // medkit once hurt, a shield earlier under fire, and one whenever the enemy's hits come
        // heavy (the bar falling a good step at once). Its last one it keeps as the thrifty do.
        if (lastHealth_ >= 0 && lastHealth_ - health >= kHeavyHit) heavyUntil_ = now + kHeavyFor;
        lastHealth_ = health;
        if (m.stock(uiButtons::med) > 1) medkit = health < kStockerMedkitAt - lapse * kMedkitLater;
        if (m.stock(uiButtons::shield) > 1)
            shield = onScreen && (health < kStockerShieldAt - lapse * kShieldLater || now < heavyUntil_);
    }
    if (reacted(medkit, medSince_)) tapIfReady(m.mbutton, medUntil_, 1.0);
    if (reacted(shield, shieldSince_)) tapIfReady(m.sbutton, shieldUntil_, 5.5);
    if (reacted(!onScreen && gap > 25, nitroSince_)) tapIfReady(m.nbutton, nitroUntil_, 2.5);
    if (reacted(onScreen, onScreenSince_)) {
        tapIfReady(m.tbutton, turretUntil_, 3.0);
        const auto& first = throwDynamiteNext_ ? m.dbutton : m.flbutton;
        const auto& second = throwDynamiteNext_ ? m.flbutton : m.dbutton;
        double before = throwUntil_;
        tapIfReady(first, throwUntil_, 3.0);
        if (throwUntil_ == before) tapIfReady(second, throwUntil_, 3.0);
        if (throwUntil_ != before) throwDynamiteNext_ = !throwDynamiteNext_;
    }
}

float AutoPlayer::skillAfter(float skill, int lost) {
    float s = std::clamp(skill, 0.0f, 1.0f);
    for (int k = 0; k < lost; ++k) s += (1 - s) * kLearnt;
    return s;
}

void AutoPlayer::finish(GameplayManager& m, bool won) {
    levelOver_ = true;
    medSince_ = shieldSince_ = nitroSince_ = onScreenSince_ = -1;
    lastHealth_ = -1, heavyUntil_ = 0;
    const auto& level = Level_Holder::of(game()).currentLevel;
    PlayerCashData cash = SaveSystem::loadCashOrFirstRun(game());
    char line[256];
    std::snprintf(line, sizeof line, "level=%d result=%s enemies=%d/%d coins=%d fuel=%d hp=%d/%d frames=%llu",
                  level ? level->id : 0, won ? "won" : "lost", m.enemiesDestroyed(), m.enemyCount(),
                  cash.Coins, cash.Fuel, m.CurrentHP, m.MaxHP, (unsigned long long)game().time().frameCount);
    result_ = line;
    results_.push_back(result_);
    const int id = level ? level->id : 0;
    triesHere_ = id == triedLevel_ ? triesHere_ + 1 : 1;
    triedLevel_ = id;
    if (won) ++won_;
    lastLost_ = !won;
    // The fingers come off the pads: the next screen must not find them still down.
    eng::Vec2 nowhere{};
    hold(kFireFinger, false, nowhere);
    hold(kAccFinger, false, nowhere);
    hold(kBrakeFinger, false, nowhere);
    if (won && std::find(wayLevels_.begin(), wayLevels_.end(), id) != wayLevels_.end()) wayDue_ = id;
    if (!campaign_) {
        finished_ = true;
        game().requestQuit(0);
    } else if (attemptLimit_ > 0 && attempts() >= attemptLimit_) {
        stop("");
    } else if (won && checkpointLevel_ > 0 && id == checkpointLevel_) {
        checkpointDue_ = true;  // on to the next screen, where the checkpoint is written
        wait(30);
    } else if (won && lastLevel_ > 0 && level && level->id >= lastLevel_) {
        stop("lastLevel");
    } else if (giveUpAfter_ > 0 && !won && triesHere_ >= giveUpAfter_) {
        stop("stuck");
    } else {
        wait(30);  // the panel has just opened
    }
}

std::string AutoPlayer::campaignLine() {
    PlayerCashData cash = SaveSystem::loadCashOrFirstRun(game());
    PlayerProgressData progress = SaveSystem::loadProgressOrFirstRun(game());
    char line[160];
    std::snprintf(line, sizeof line, "campaign attempts=%d won=%d reached=%d coins=%d fuel=%d", attempts(),
                  won_, progress.level, cash.Coins, cash.Fuel);
    return line;
}

void AutoPlayer::stop(const char* reason) {
    finished_ = true;
    stopReason_ = reason;
    if (game().trace().enabled())
        game().traceEvent("campaignEnd", {{"attempts", attempts()}, {"won", won_}, {"reason", stopReason_}});
    script_.clear();
    game().requestQuit(0);
}

// ---- the campaign's screens ----

eng::GameObject* AutoPlayer::find(const std::string& path) const {
    return game().find(path);
}

bool AutoPlayer::tap(eng::GameObject* widget) {
    if (!widget || !widget->activeInHierarchy()) return false;
    if (auto* b = widget->getComponent<eng::Button>(); b && !b->interactable) return false;
    // Just bought with, or put there by a purchase: it takes touches again in a moment.
    if (auto* b = widget->getComponent<eng::Selectable>();
        b && b->ignoresPresses(game().time().unscaledTime)) {
        wait(1);
        return true;
    }
    eng::Vec2 at = centreOf(*widget);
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

void AutoPlayer::drag(eng::Vec2 from, float dx) {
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

void AutoPlayer::onTitle() {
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
    if (reached > int(Catalogue::kLevels)) return stop("allWon");
    const int target = std::max(1, reached);
    const int page = (target - 1) / 30 + 1;
    char path[64];
    std::snprintf(path, sizeof path, "Canvas/Page%d/Grid/Level%02d", page, target);
    eng::GameObject* button = find(path);
    if (button && button->activeInHierarchy()) {
        if (!tap(button)) stop("locked");  // the saves say reached, the button says no
        return;
    }
    // Another page shows: turn towards the level's.
    for (int p = 1; p <= 3; ++p)
        if (shown(eng::Ref<eng::GameObject>(find("Canvas/Page" + std::to_string(p))))) {
            tap(find(p < page ? "Canvas/Next" : "Canvas/Prev"));
            return;
        }
}

void AutoPlayer::onEndPanel(GameplayManager&, eng::GameObject& panel, bool won) {
    if (ads_) {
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

bool AutoPlayer::onAd() {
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

// ---- the garage ----

namespace {

int32_t levelOf(const std::vector<int32_t>& levels, size_t i) {
    return i < levels.size() ? std::clamp(levels[i], 0, 5) : 0;
}
bool flag(const std::vector<bool>& flags, size_t i) {
    return i < flags.size() && flags[i];
}

int32_t& stockOf(PlayerAbilityData& stock, int ability) {
    switch (ability) {
        case 0:
            return stock.Med;
        case 1:
            return stock.Shield;
        case 2:
            return stock.Dynamite;
        case 3:
            return stock.FlashBang;
        case 4:
            return stock.Nitro;
        default:
            return stock.Turret;
    }
}

// The strongest car owned: the one the bot plays.
int ownCar(const Catalogue& catalogue, const PlayerCarData& cars) {
    int best = -1;
    double strength = 0;
    for (size_t c = 0; c < catalogue.cars.size(); ++c) {
        if (!flag(cars.purchased, c)) continue;
        double s = AutoPlayer::carStrength(*catalogue.cars[c], levelOf(cars.level, c));
        if (best < 0 || s > strength) best = int(c), strength = s;
    }
    return best < 0 ? 0 : best;
}

int ownWeapon(const Catalogue& catalogue, const PlayerWeaponData& weapons) {
    return weapons.id >= 0 && size_t(weapons.id) < catalogue.weapons.size() ? weapons.id : 0;
}

}  // namespace

double AutoPlayer::carStrength(const Car_Data& car, int level) {
    return double(std::max(0, car.hpAt(level))) * double(std::max(0, car.speedAt(level)));
}

double AutoPlayer::weaponStrength(const Gun_Data& gun, int level) {
    // A hit's damage over the distances fights happen at, where the shotgun's shells lose
    // strength; a shell cannot miss.
    constexpr float kFightDistances[] = {4, 6, 8, 10, 12};
    double damage = 0;
    for (float d : kFightDistances)
        damage +=
            std::max(0.f, Basic_Bullet::falloff(std::max(0, gun.damageAt(level)), gun.rangeAt(level), d));
    damage /= double(std::size(kFightDistances));
    const double hit = gun.gun_id == 1 ? 1.0 : std::clamp((gun.accAt(level) + 1) / 100.0, 0.0, 1.0);
    const double rof = gun.rofAt(level), mag = std::max(1, gun.magAt(level));
    if (rof <= 0) return 0;
    constexpr double kReload = 1;  // seconds, about what the gunner takes
    return damage * hit * mag / (mag / rof + kReload);
}

AutoPlayer::Choice AutoPlayer::shopping(const Catalogue& catalogue, const Wallet& w) {
    const int32_t coins = w.cash.Coins;
    if (w.cash.Fuel <= 0) return {Buy::Fuel, 0, kFuelPrice};
    const int32_t reserve = w.cash.Fuel < kFuelKeptBelow ? kFuelPrice : 0;
    auto affordable = [&](int32_t price) { return price >= 0 && int64_t(coins) - price >= reserve; };

    const int car = ownCar(catalogue, w.cars), gun = ownWeapon(catalogue, w.weapons);
    const Car_Data& myCar = *catalogue.cars[size_t(car)];
    const Gun_Data& myGun = *catalogue.weapons[size_t(gun)];
    const int carLevel = levelOf(w.cars.level, size_t(car)), gunLevel = levelOf(w.weapons.level, size_t(gun));
    const double carNow = carStrength(myCar, carLevel), gunNow = weaponStrength(myGun, gunLevel);
    // A stocker keeps its share of the coins in abilities before it spends on strength.
    if (w.habit == Habit::Stocker && w.buysAbilities)
        if (Choice c = stockerAbility(w, flag(w.cars.hasTurret, size_t(car)), reserve, true);
            c.what != Buy::Nothing)
            return c;

    Choice best;
    double bestValue = 0;
    auto consider = [&](Buy what, int index, int32_t price, double now, double after) {
        if (w.justLost && !affordable(price)) return;  // a retry wants strength now, not savings
        // It saves only for what twice its coins would cover: the far top of a shop, however good
        // per coin, would stall every purchase on the way to it.
        if (price <= 0 || now <= 0 || after <= now || int64_t(price) > 2 * int64_t(coins)) return;
        double value = (after / now - 1) / price;  // the share it grows by, per coin
        if (best.what == Buy::Nothing || value > bestValue) best = {what, index, price}, bestValue = value;
    };
    if (carLevel < 5)
        consider(Buy::CarUpgrade, car, myCar.getlevel(carLevel + 1)->cost, carNow,
                 carStrength(myCar, carLevel + 1));
    if (gunLevel < 5)
        consider(Buy::WeaponUpgrade, gun, myGun.getlevel(gunLevel + 1)->cost, gunNow,
                 weaponStrength(myGun, gunLevel + 1));
    for (size_t c = 0; c < catalogue.cars.size(); ++c)
        if (!flag(w.cars.purchased, c))
            consider(Buy::Car, int(c), catalogue.cars[c]->cost, carNow, carStrength(*catalogue.cars[c], 0));
    for (size_t g = 0; g < catalogue.weapons.size(); ++g)
        if (!flag(w.weapons.purchased, g))
            consider(Buy::Weapon, int(g), catalogue.weapons[g]->cost, gunNow,
                     weaponStrength(*catalogue.weapons[g], 0));
    if (best.what != Buy::Nothing && affordable(best.price)) return best;

    if (!flag(w.cars.hasTurret, size_t(car)) && myCar.turretCost > 0 && affordable(myCar.turretCost))
        return {Buy::Turret, car, myCar.turretCost};
    if (!w.buysAbilities) return {};
    if (w.habit == Habit::Stocker)
        return stockerAbility(w, flag(w.cars.hasTurret, size_t(car)), reserve, false);
    for (int a = 0; a < 6; ++a) {
        PlayerAbilityData stock = w.stock;
        // After a loss the medkits and shields, which keep the car alive, are stocked to three.
        const int32_t wanted = w.justLost && a < 2 ? kStockAfterLoss : 1;
        if (stockOf(stock, a) >= wanted) continue;
        if (a == 5 && !flag(w.cars.hasTurret, size_t(car))) continue;  // turret shots need a turret
        if (w.abilityPrice[a] <= 0) return {Buy::Ability, a, 0};       // go and read the price
        if (affordable(w.abilityPrice[a])) return {Buy::Ability, a, w.abilityPrice[a]};
    }
    return {};
}

bool AutoPlayer::habitNamed(const std::string& name, Habit& habit) {
    if (name == "thrifty") return habit = Habit::Thrifty, true;
    if (name == "stocker") return habit = Habit::Stocker, true;
    return false;
}

int32_t AutoPlayer::stockerWants(const Wallet& w, int ability, int32_t least) {
    int64_t set = 0;  // one of each, at the prices seen
    for (int a = 0; a < 6; ++a) set += std::max(0, w.abilityPrice[a]);
    const int64_t more = set > 0 ? int64_t(kStockShare * double(std::max(0, w.cash.Coins))) / set : 0;
    return std::max(least, int32_t(std::min<int64_t>(kStockCap[ability], 1 + more)));
}

AutoPlayer::Choice AutoPlayer::stockerAbility(const Wallet& w, bool turretFitted, int64_t reserve,
                                              bool stockOnly) {
    Choice pick;
    double lowest = 1;
    for (int a = 0; a < 6; ++a) {
        if (a == 5 && !turretFitted) continue;  // turret shots need a turret
        PlayerAbilityData stock = w.stock;
        const int32_t least = w.justLost && a < 2 ? kStockAfterLoss : 1;
        const int32_t wanted = stockerWants(w, a, least);
        const int32_t have = stockOf(stock, a);
        if (have >= wanted || (stockOnly && wanted <= least)) continue;
        if (w.abilityPrice[a] <= 0) return {Buy::Ability, a, 0};  // go and read the price
        if (int64_t(w.cash.Coins) - w.abilityPrice[a] < reserve) continue;
        const double share = double(have) / wanted;
        if (share < lowest) lowest = share, pick = {Buy::Ability, a, w.abilityPrice[a]};
    }
    return pick;
}

void AutoPlayer::onGarage(eng::GameObject& panel) {
    // The ability tab's prices, whenever it shows.
    for (int a = 0; a < 6; ++a) {
        eng::GameObject* price = panel.findChild(std::string("Abilities/") + kAbilities[a] + "/Buy/Text");
        auto* text = price && price->activeInHierarchy() ? price->getComponent<eng::Text>() : nullptr;
        if (!text) continue;
        try {
            abilityPrice_[a] = std::stoi(text->text);
        } catch (...) {
        }
    }
    auto catalogue = game().assets().load<Catalogue>(Catalogue::kPath);
    Wallet w;
    w.cars = SaveSystem::loadCarOrFirstRun(game());
    w.weapons = SaveSystem::loadWeaponOrFirstRun(game());
    w.cash = SaveSystem::loadCashOrFirstRun(game());
    w.stock = SaveSystem::loadAbilitysOrFirstRun(game());
    std::copy(std::begin(abilityPrice_), std::end(abilityPrice_), std::begin(w.abilityPrice));
    w.justLost = lastLost_;
    w.habit = habit_;
    w.buysAbilities = buysAbilities_;

    eng::GameObject* fuelPanel = panel.findChild("FuelPanel");
    const bool fuelOpen = fuelPanel && fuelPanel->activeInHierarchy();
    if (!doneShopping_) {
        Choice choice = shopping(*catalogue, w);
        if (!(choice == lastChoice_)) {
            static constexpr const char* kNames[] = {"nothing",        "fuel",   "car upgrade", "car",
                                                     "weapon upgrade", "weapon", "turret",      "ability"};
            game().log().debug("bot: buys " + std::string(kNames[int(choice.what)]) + " " +
                               std::to_string(choice.index) + " for " + std::to_string(choice.price) +
                               " with " + std::to_string(w.cash.Coins));
        }
        // The fuel panel covers the garage: closed before anything else is bought.
        if (fuelOpen && choice.what != Buy::Fuel && choice.what != Buy::Nothing) {
            tap(panel.findChild("FuelPanel/Panel/Close"));
            return;
        }
        // One purchase takes a few taps (a tab, the arrows, the list); one that never shows in the
        // saves is given up.
        const bool same = choice == lastChoice_;
        if (!same) lastChoice_ = choice, sameChoice_ = 0;
        const size_t queued = script_.size();
        const bool going = choice.what != Buy::Nothing && sameChoice_ <= 12 && doShopping(panel, choice);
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
    const int car = ownCar(*catalogue, w.cars);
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
    if (!tap(panel.findChild("Play"))) stop(w.cash.Fuel <= 0 ? "outOfFuel" : "playClosed");
}

bool AutoPlayer::doShopping(eng::GameObject& panel, const Choice& c) {
    auto catalogue = game().assets().load<Catalogue>(Catalogue::kPath);
    auto here = [&](const std::string& path) { return panel.findChild(path); };
    auto showing = [&](const std::string& path) { return shown(eng::Ref<eng::GameObject>(here(path))); };
    const int32_t coins = SaveSystem::loadCashOrFirstRun(game()).Coins;
    switch (c.what) {
        case Buy::Nothing:
            return false;
        case Buy::Fuel: {
            if (!showing("FuelPanel")) return tap(here("Fuel/Add"));
            if (coins >= c.price) return tap(here("FuelPanel/Panel/Buy"));
            // No ad to watch, none wanted or none that comes: the panel's last resort, a unit for
            // the coins left, once it has waited for one.
            if (showing("FuelPanel/Panel/Rescue")) return tap(here("FuelPanel/Panel/Rescue/Take"));
            if (ads_ && !adAsked_) {
                adAsked_ = true;
                return tap(here("FuelPanel/Panel/WatchAd"));
            }
            return ++adWait_ < 600;  // the ad, or the last resort, is on its way
        }
        case Buy::CarUpgrade:
        case Buy::Car:
        case Buy::Turret: {
            if (!showing("CarPanel")) return tap(here("TabCar"));
            eng::GameObject* name = here("Cars/CarName");
            auto* text = name ? name->getComponent<eng::Text>() : nullptr;
            int shownCar = -1;
            for (size_t k = 0; k < catalogue->cars.size(); ++k)
                if (text && catalogue->cars[k]->name == text->text) shownCar = int(k);
            if (shownCar < 0) return false;
            if (shownCar != c.index)
                return tap(here(shownCar < c.index ? "NextHolder/Arrow" : "PrevHolder/Arrow"));
            return tap(here(c.what == Buy::Turret ? "CarPanel/TurretButton" : "CarPanel/MainButton"));
        }
        case Buy::Weapon:
        case Buy::WeaponUpgrade: {
            if (!showing("Weapons")) return tap(here("TabWeapon"));
            eng::GameObject* button = here("Weapons/Scroll/Content/Weapon" + std::to_string(c.index) +
                                           (c.what == Buy::Weapon ? "/Buy" : "/Upgrade"));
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
        case Buy::Ability: {
            if (!showing("Abilities")) return tap(here("TabAbility"));
            if (c.price <= 0) return true;  // the prices are read on the next look
            return tap(here(std::string("Abilities/") + kAbilities[c.index] + "/Buy"));
        }
    }
    return false;
}

}  // namespace rg
