// The roof turret, the seventh car's missiles, the shotgun's blast and the drops of destroyed enemies,
// played on the real "GamePlay" scene with the cars', weapons' and level's own templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../level/LevelScene.hpp"
#include "engine/ui/Button.hpp"
#include "game/bot/AutoPlayer.hpp"
#include "game/data/Catalogue.hpp"
#include "game/weapons/MustangMissileLauncher.hpp"
#include "game/weapons/Turret.hpp"

namespace {

using leveltest::savedStart;
using leveltest::TracedLevel;
using nlohmann::json;

constexpr int kLauncherCar = 6;

// Saves for a run on `car` with its roof weapon fitted (or not) and this turret stock.
std::function<void(eng::Game&)> onCar(int car, bool fitted, int turretStock) {
    return [=](eng::Game& g) {
        savedStart(g, {0, 0, 0, turretStock, 0, 0});
        rg::PlayerCarData cars = rg::SaveSystem::loadCarOrFirstRun(g);
        cars.currentId = car;
        if (cars.hasTurret.size() <= size_t(car)) cars.hasTurret.resize(size_t(car) + 1);
        cars.hasTurret[size_t(car)] = fitted;
        rg::SaveSystem::saveCar(g, cars);
    };
}

// Keeps the current enemy `gap` units ahead of the car, so range and flight times stay the same.
void holdEnemy(TracedLevel& t, float gap = 7) {
    if (eng::GameObject* e = t.game().findWithTag("Enemy"))
        e->setPosition({t.level().PlayerObj->position().x - gap, e->position().y, 0});
}

// Runs until `event` has been traced `count` times (at most `seconds`), the enemy held in view.
bool runUntil(TracedLevel& t, const char* event, size_t count, float seconds = 10) {
    for (int i = 0; i < int(seconds * 60) && t.trace->count(event) < count; ++i) {
        holdEnemy(t);
        t.run(1);
    }
    return t.trace->count(event) >= count;
}

void runHolding(TracedLevel& t, float seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) {
        holdEnemy(t);
        t.run(1);
    }
}

// What a bullet's hit does to the current enemy, enough to destroy any of them.
void destroyEnemy(TracedLevel& t) {
    t.level().DoOnEnDamage(100000);
}

rg::Turret& turretOf(TracedLevel& t) {
    return *t.player().turret->getComponent<rg::Turret>();
}

}  // namespace

// One press fires a whole magazine, paced by the firing cycle and the rate, for one unit of stock;
// a press during the burst is free and changes nothing.
TEST(Turret, APressFiresAWholeMagazineForOneUnit) {
    TracedLevel t(5, 1, onCar(0, true, 2));
    ASSERT_TRUE(t.untilEnemyEnters());
    rg::Turret& turret = turretOf(t);
    turret.turretData.baseDamage = 0;  // the enemy lives through the whole burst
    const int magazine = turret.turretData.baseMag;
    t.watch("TurretBullet");
    t.tap(t.level().tbutton);
    runHolding(t, 0.5f);
    t.tap(t.level().tbutton);  // during the burst
    EXPECT_EQ(t.level().turret, 1);
    runHolding(t, float(magazine) / float(turret.turretData.baseRof) + 3);
    EXPECT_EQ(t.seen("TurretBullet"), size_t(magazine));
    EXPECT_EQ(t.trace->count("turretBurst"), 1u);
    EXPECT_EQ(t.level().turret, 1);
    EXPECT_FALSE(turret.shootbegan);
    EXPECT_EQ(turret.mag, magazine);
    // The next press is a new burst.
    t.tap(t.level().tbutton);
    EXPECT_EQ(t.level().turret, 0);
    EXPECT_EQ(t.trace->count("turretBurst"), 2u);
}

// The enemy's death cuts a burst at once: no more bullets, the flying ones vanish without damage,
// and the next press, once the next enemy is on screen, fires only the shots that were left.
TEST(Turret, AnEnemysDeathCutsTheBurstAndTheNextPressFiresTheRest) {
    TracedLevel t(5, 1, onCar(0, true, 3));
    ASSERT_TRUE(t.untilEnemyEnters());
    rg::Turret& turret = turretOf(t);
    turret.turretData.baseDamage = 0;
    const int magazine = turret.turretData.baseMag;
    t.watch("TurretBullet");
    t.tap(t.level().tbutton);
    for (int i = 0; i < 600 && t.seen("TurretBullet") < 4; ++i) {
        holdEnemy(t);
        t.run(1);
    }
    ASSERT_EQ(t.seen("TurretBullet"), 4u);
    destroyEnemy(t);
    t.run(1);
    for (eng::GameObject* root : t.game().rootObjects()) EXPECT_NE(root->name(), "TurretBullet");
    const size_t popupsAtDeath = t.trace->count("popup");
    t.run(120);
    EXPECT_EQ(t.seen("TurretBullet"), 4u) << "no bullet after the death";
    EXPECT_EQ(t.trace->count("popup"), popupsAtDeath) << "a vanished bullet deals nothing";
    EXPECT_FALSE(turret.shootbegan);
    EXPECT_EQ(t.level().turret, 2);

    const size_t entered = t.trace->count("enemyEnter");
    eng::Vec3 pad = eng::Camera::main(t.game())->worldToScreen({-3, 0, 0});
    t.touch(eng::InputEvent::Kind::TouchDown, 1, pad.xy());
    for (int i = 0; i < 1800 && t.trace->count("enemyEnter") == entered; ++i) t.run(1);
    t.touch(eng::InputEvent::Kind::TouchUp, 1);
    ASSERT_GT(t.trace->count("enemyEnter"), entered);
    t.tap(t.level().tbutton);
    runHolding(t, float(magazine) / float(turret.turretData.baseRof) + 3);
    EXPECT_EQ(t.seen("TurretBullet"), size_t(magazine));
    EXPECT_EQ(t.level().turret, 1);
    EXPECT_EQ(turret.mag, magazine) << "refilled after the rest";
}

// A car whose save has no turret keeps the roof weapon folded away: the button does nothing.
TEST(Turret, AnUnfittedCarFiresNothing) {
    TracedLevel t(5, 1, onCar(0, false, 2));
    ASSERT_TRUE(t.untilEnemyEnters());
    EXPECT_FALSE(t.player().turret->activeSelf());
    t.watch("TurretBullet");
    t.tap(t.level().tbutton);
    runHolding(t, 2);
    EXPECT_EQ(t.seen("TurretBullet"), 0u);
    EXPECT_EQ(t.trace->count("turretBurst"), 0u);
    EXPECT_EQ(t.level().turret, 2);
}

// A turret pick-up arriving at stock 0 raises the stock either way, but lights the turret button
// only on a car that has a turret: on one without, the button stays off and a tap does nothing.
TEST(Turret, APickupLightsTheButtonOnlyOnACarWithATurret) {
    for (bool fitted : {false, true}) {
        SCOPED_TRACE(fitted ? "fitted" : "not fitted");
        auto level = std::make_shared<rg::Level_Data>();
        level->id = 1;
        level->coin = 10;
        TracedLevel t(1, 1, [&](eng::Game& g) {
            onCar(0, fitted, 0)(g);
            auto car = g.assets().load<eng::Template>("templates/enemies/EnCar.json");
            level->Enemies = {{car, {rg::Rewards::Turret}}, {car, {rg::Rewards::None}}};
            rg::Level_Holder::of(g).currentLevel = eng::Asset<rg::Level_Data>(level, "a turret drop");
        });
        ASSERT_TRUE(t.untilEnemyEnters());
        auto* button = t.level().tbutton->getComponent<eng::Button>();
        ASSERT_FALSE(button->interactable);
        destroyEnemy(t);
        ASSERT_TRUE(runUntil(t, "pickup", 1));
        EXPECT_EQ(t.trace->named("pickup")[0]["kind"], "Turret");
        EXPECT_EQ(t.level().turret, 1);
        EXPECT_EQ(button->interactable, fitted);
        t.tap(t.level().tbutton);
        runHolding(t, 1);
        EXPECT_EQ(t.trace->count("turretBurst"), fitted ? 1u : 0u);
        EXPECT_EQ(t.level().turret, fitted ? 0 : 1);
    }
}

// The roof weapon is fitted to the body: it rolls in with the car at the level's start, never
// ahead of it in the air.
TEST(Turret, TheRoofWeaponRollsInWithTheBody) {
    for (int car : {0, kLauncherCar}) {
        SCOPED_TRACE(car);
        TracedLevel t(5, 1, onCar(car, true, 0));
        t.run(1);
        eng::GameObject* body = t.level().PlayerObj->findChild("Body");
        eng::Ref<eng::GameObject> weapon = t.player().turret;
        ASSERT_TRUE(body && weapon && weapon->activeInHierarchy());
        const eng::Vec3 fitted = weapon->position() - body->position();
        float slid = 0, worst = 0;
        for (int frame = 0; frame < 60 * 2; ++frame) {
            eng::Vec3 before = body->position();
            t.run(1);
            slid += std::abs(body->position().x - before.x);
            eng::Vec3 off = weapon->position() - body->position() - fitted;
            worst = std::max(worst, std::abs(off.x) + std::abs(off.y));
        }
        ASSERT_GT(slid, 3.0f);  // the entry did slide the body in
        EXPECT_LT(worst, 1e-4f);
    }
}

// A salvo: one missile per launch point, 0.2 s apart, one unit of stock; each missile's first contact
// deals 25 once, and nothing outlives its blast.
TEST(Missiles, ASalvoLaunchesOneMissilePerPointAndEachHitsOnce) {
    TracedLevel t(5, 1, onCar(kLauncherCar, true, 2));
    ASSERT_TRUE(t.untilEnemyEnters());
    t.watch("Missile");
    t.tap(t.level().tbutton);
    runHolding(t, 0.1f);
    t.tap(t.level().tbutton);  // during the salvo: free
    runHolding(t, 3);
    auto missiles = t.trace->named("missile");
    const size_t points = t.player().turret->getComponent<rg::MustangMissileLauncher>()->spawnpoints.size();
    ASSERT_GE(points, 2u);
    ASSERT_EQ(missiles.size(), points);
    for (size_t i = 1; i < points; ++i)
        EXPECT_NEAR(missiles[i]["t"].get<double>() - missiles[i - 1]["t"].get<double>(), 0.2,
                    1.0 / 60 + 1e-4);
    EXPECT_EQ(t.seen("Missile"), points);
    EXPECT_EQ(t.level().turret, 1);
    size_t hits = 0;
    for (const json& p : t.trace->named("popup")) hits += p["text"] == "25";
    EXPECT_GE(hits, 1u);
    EXPECT_LE(hits, points) << "a missile deals its damage once";
    for (eng::GameObject* root : t.game().rootObjects()) EXPECT_NE(root->name(), "Missile");
    EXPECT_EQ(t.game().findWithTag("Enemy")->findChild("Missile"), nullptr)
        << "a spent missile's container goes";
}

// When the salvo's target dies after the first missile, no more missiles leave; the salvo stays paid,
// and the missile still in the air hurts nobody else.
TEST(Missiles, ATargetThatDiesMidSalvoEndsIt) {
    TracedLevel t(5, 1, onCar(kLauncherCar, true, 2));
    ASSERT_TRUE(t.untilEnemyEnters());
    t.tap(t.level().tbutton);
    ASSERT_TRUE(runUntil(t, "missile", 1, 1));
    const size_t popups = t.trace->count("popup");
    destroyEnemy(t);
    t.run(180);
    EXPECT_EQ(t.trace->count("missile"), 1u);
    EXPECT_EQ(t.level().turret, 1);
    for (size_t i = popups; i < t.trace->count("popup"); ++i)
        EXPECT_NE(t.trace->named("popup")[i]["text"], "25") << "the wreck's missile dealt damage";
}

// The shotgun's shell is a blast at the muzzle that always hits: each shot deals the fall-off damage
// when the blast ends, shown at the enemy.
TEST(Shotgun, EveryBlastHitsWhateverTheAccuracy) {
    TracedLevel t(5, 1, [](eng::Game& g) {
        savedStart(g, {});
        auto catalogue = g.assets().load<rg::Catalogue>(rg::Catalogue::kPath);
        rg::Gun_Data shotgun = *catalogue->weapons[1];
        shotgun.baseAcc = 0;
        shotgun.baseDamage = 3;   // the enemy lives through the test
        shotgun.baseRange = 200;  // full damage wherever the enemy drives
        rg::Level_Holder::of(g).setCurrentWeapon(shotgun);
        rg::Level_Holder::of(g).weaponLevel = 0;
    });
    ASSERT_TRUE(t.untilEnemyEnters());
    t.watch("ShotgunBlast");
    t.touch(eng::InputEvent::Kind::TouchDown, 3, t.centreOf(t.level().fbutton));
    ASSERT_TRUE(runUntil(t, "shot", 3, 10));
    runHolding(t, 0.5f);
    auto shots = t.trace->named("shot");
    EXPECT_GE(t.seen("ShotgunBlast"), shots.size());
    for (const json& s : shots) {
        EXPECT_EQ(s["weapon"], 1);
        EXPECT_FLOAT_EQ(s["damage"].get<float>(), 3);  // full damage at this range, never a miss
    }
    // The blasts' numbers, not the car's own hits (those show at the car, on the right).
    eng::GameObject* enemy = t.game().findWithTag("Enemy");
    const float carX = t.level().PlayerObj->position().x;
    size_t atEnemy = 0;
    for (const json& p : t.trace->named("popup")) {
        if (p["x"].get<float>() > carX - 2) continue;
        ++atEnemy;
        EXPECT_EQ(p["text"], "3");
        EXPECT_NEAR(p["x"].get<float>(), enemy->position().x, 0.5f) << "shown at the enemy, not the blast";
    }
    EXPECT_GE(atEnemy, shots.size() - 1);  // the last blast may still be burning
}

// Two deaths 0.3 s apart: each drops its own entry's list from where it died, 0.5 s between drops;
// what arrives before the level ends is saved, and pick-ups still on their way are lost.
TEST(Drops, EachDeathDropsItsOwnListAndOnlyArrivalsAreSaved) {
    auto level = std::make_shared<rg::Level_Data>();
    level->id = 1;
    level->coin = 10;
    eng::Asset<eng::Template> car;
    TracedLevel t(1, 1, [&](eng::Game& g) {
        savedStart(g, {1, 1, 1, 1, 1, 1});
        car = g.assets().load<eng::Template>("templates/enemies/EnCar.json");
        level->Enemies = {{car, {rg::Rewards::Nitro, rg::Rewards::None, rg::Rewards::Shield}},
                          {car, {rg::Rewards::Dynamite}}};
        rg::Level_Holder::of(g).currentLevel = eng::Asset<rg::Level_Data>(level, "two drop lists");
    });
    ASSERT_TRUE(t.untilEnemyEnters());
    holdEnemy(t, 8);
    t.run(1);
    destroyEnemy(t);
    t.run(18);
    destroyEnemy(t);  // the next one, 0.3 s later, still far off at its spawn point
    t.run(240);

    auto deaths = t.trace->named("enemyDie");
    auto drops = t.trace->named("drop");
    ASSERT_EQ(deaths.size(), 2u);
    ASSERT_EQ(drops.size(), 3u);
    struct Expected {
        const char* kind;
        size_t death;
        double after;  // seconds after the first death
    };
    const Expected expected[] = {{"Nitro", 0, 0}, {"Dynamite", 1, 0.3}, {"Shield", 0, 1.0}};
    const double first = deaths[0]["t"].get<double>();
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].kind);
        EXPECT_EQ(drops[i]["kind"], expected[i].kind);
        EXPECT_NEAR(drops[i]["t"].get<double>() - first, expected[i].after, 0.02);
        // Each chain drops where its own enemy died, whatever has died since.
        EXPECT_NEAR(drops[i]["x"].get<float>(), deaths[expected[i].death]["x"].get<float>(), 1e-3);
    }

    ASSERT_EQ(t.trace->named("levelEnd").size(), 1u);
    const double end = t.trace->named("levelEnd")[0]["t"].get<double>();
    std::vector<std::string> arrived;
    for (const json& p : t.trace->named("pickup")) {
        EXPECT_LT(p["t"].get<double>(), end + 1e-6) << "nothing arrives after the level ended";
        arrived.push_back(p["kind"]);
    }
    // The dynamite has the width of the screen to fly and the shield is still popping up when the
    // level ends a second after the last death.
    EXPECT_EQ(arrived, (std::vector<std::string>{"Nitro"}));
    t.run(300);
    EXPECT_EQ(t.trace->count("pickup"), 1u);
    rg::PlayerAbilityData saved = rg::SaveSystem::loadAbilitysOrFirstRun(t.game());
    EXPECT_EQ(saved.Nitro, 2);
    EXPECT_EQ(saved.Dynamite, 1);
    EXPECT_EQ(saved.Shield, 1);
}

// The built-in player plays a level with each roof weapon fitted and spends it.
TEST(SpecialWeapons, TheBotPlaysWithEachRoofWeapon) {
    for (int car : {0, kLauncherCar}) {
        SCOPED_TRACE(car);
        TracedLevel t(5, 2, [car](eng::Game& g) {
            onCar(car, true, 3)(g);
            g.system<rg::AutoPlayer>().enable();
        });
        for (int i = 0; i < 60 * 600 && !t.game().quitRequested(); ++i) t.run(1);
        ASSERT_TRUE(t.game().system<rg::AutoPlayer>().finished());
        if (car == kLauncherCar)
            EXPECT_GE(t.trace->count("missile"), 2u);
        else
            EXPECT_GE(t.trace->count("turretBurst"), 1u);
        EXPECT_LT(t.level().turret, 3 + int(t.trace->count("pickup")));
    }
}
