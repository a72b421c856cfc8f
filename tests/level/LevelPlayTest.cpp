// Level play through the real "GamePlay" scene, its templates and the real frame: touches go in as
// input events, and what happened is read back from the event trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "LevelScene.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Trace.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/bot/AutoPlayer.hpp"
#include "game/data/Catalogue.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/level/HealthBar.hpp"
#include "game/level/Player.hpp"

namespace {

using leveltest::savedStart;
using leveltest::TracedLevel;
using nlohmann::json;

// The saved pistol with another rate and magazine, and no damage so the enemy lives on.
std::function<void(eng::Game&)> pistolWith(int rof, int mag) {
    return [rof, mag](eng::Game& g) {
        savedStart(g, {});
        auto catalogue = g.assets().load<rg::Catalogue>(rg::Catalogue::kPath);
        rg::Gun_Data pistol = *catalogue->weapons[0];
        pistol.baseRof = rof;
        pistol.baseMag = mag;
        pistol.baseDamage = 0;
        rg::Level_Holder::of(g).setCurrentWeapon(pistol);
        rg::Level_Holder::of(g).weaponLevel = 0;
    };
}

}  // namespace

// Holding fire fires the weapon's rate: every gap is one period to within a frame, and the gaps do
// not add up to drift over a magazine, at the headless step and at uneven window frame times.
TEST(LevelPlay, HoldingFireKeepsTheWeaponsRate) {
    struct Case {
        int rof, mag;
        std::vector<float> frameTimes;  // cycled
    };
    const std::vector<Case> cases = {
        {4, 10, {1 / 60.f}},       {10, 20, {1 / 60.f}},
        {11, 20, {1 / 60.f}},      {12, 20, {1 / 60.f}},
        {13, 20, {1 / 60.f}},      {10, 20, {1 / 144.f}},
        {11, 20, {1 / 30.f}},      {13, 20, {0.011f, 0.023f, 0.017f}},
        {4, 10, {0.013f, 0.021f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rof " + std::to_string(c.rof) + ", first frame time " +
                     std::to_string(c.frameTimes[0]));
        TracedLevel t(1, 1, pistolWith(c.rof, c.mag));
        ASSERT_TRUE(t.untilEnemyEnters());
        float longest = *std::max_element(c.frameTimes.begin(), c.frameTimes.end());
        t.touch(eng::InputEvent::Kind::TouchDown, 3, t.centreOf(t.level().fbutton));
        size_t frame = 0;
        for (int i = 0; i < 6000 && t.trace->count("shot") < size_t(c.mag); ++i) {
            // The enemy stays in range: only the gun's pace is measured.
            eng::GameObject* enemy = t.game().findWithTag("Enemy");
            ASSERT_NE(enemy, nullptr);
            enemy->setPosition({t.level().PlayerObj->position().x - 6, enemy->position().y, 0});
            t.game().tick(c.frameTimes[frame++ % c.frameTimes.size()]);
        }
        auto shots = t.trace->named("shot");
        ASSERT_EQ(shots.size(), size_t(c.mag));
        const double period = 1.0 / c.rof;
        for (size_t i = 1; i < shots.size(); ++i)
            EXPECT_NEAR(shots[i]["t"].get<double>() - shots[i - 1]["t"].get<double>(), period, longest + 1e-5)
                << "gap " << i;
        double span = shots.back()["t"].get<double>() - shots.front()["t"].get<double>();
        EXPECT_NEAR(span, period * double(c.mag - 1), longest + 1e-5);
    }
}

// A destroyed car takes neither a shield nor a medkit: the stock stays (and is saved as it was), the
// health bar stays empty, and no ability is traced.
TEST(LevelPlay, AWreckTakesNoShieldAndNoMedkit) {
    TracedLevel t(1, 1, [](eng::Game& g) { savedStart(g, {0, 3, 0, 0, 2, 0}); });
    ASSERT_TRUE(t.untilEnemyEnters());
    rg::GameplayManager& m = t.level();
    m.getDmg(true, m.MaxHP * 10, m.PlayerObj->position());  // what an enemy's hit does
    ASSERT_TRUE(t.player().isDead);
    t.scene.run(2);
    const float barBefore = m.healthBar->value;
    t.tap(m.sbutton);
    t.tap(m.mbutton);
    eng::InputEvent key;  // the medkit key too
    key.kind = eng::InputEvent::Kind::KeyDown;
    key.key = eng::Key::M;
    t.game().system<eng::Input>().push(key);
    t.scene.run(1);
    key.kind = eng::InputEvent::Kind::KeyUp;
    t.game().system<eng::Input>().push(key);
    t.scene.run(1);
    t.scene.run(120);
    EXPECT_EQ(m.shield, 3);
    EXPECT_EQ(m.med, 2);
    EXPECT_FALSE(m.shieldUp());
    EXPECT_EQ(m.CurrentHP, 0);
    EXPECT_FLOAT_EQ(m.healthBar->value, barBefore);
    EXPECT_EQ(t.trace->count("ability"), 0u);
    rg::PlayerAbilityData saved = rg::SaveSystem::loadAbilitysOrFirstRun(t.game());
    EXPECT_EQ(saved.Shield, 3);
    EXPECT_EQ(saved.Med, 2);
}

// A live car's shield and medkit go through the same taps, so the test above is not passing on
// taps that never arrive.
TEST(LevelPlay, ALiveCarTakesShieldAndMedkitByTap) {
    TracedLevel t(1, 1, [](eng::Game& g) { savedStart(g, {0, 3, 0, 0, 2, 0}); });
    ASSERT_TRUE(t.untilEnemyEnters());
    rg::GameplayManager& m = t.level();
    m.getDmg(true, m.MaxHP / 2, m.PlayerObj->position());
    t.tap(m.sbutton);
    t.tap(m.mbutton);
    EXPECT_EQ(m.shield, 2);
    EXPECT_EQ(m.med, 1);
    EXPECT_TRUE(m.shieldUp());
    EXPECT_EQ(m.CurrentHP, m.MaxHP);
    EXPECT_FLOAT_EQ(m.healthBar->value, m.healthBar->max);
    auto abilities = t.trace->named("ability");
    ASSERT_EQ(abilities.size(), 2u);
    EXPECT_EQ(abilities[0]["name"], "shield");
    EXPECT_EQ(abilities[0]["stock"], 2);
    EXPECT_EQ(abilities[1]["name"], "med");
    EXPECT_EQ(abilities[1]["stock"], 1);
}

// Ramming deals the speed difference cut to a whole number (truncated, not rounded).
TEST(LevelPlay, RammingDealsTheTruncatedSpeedDifference) {
    struct Row {
        float car, enemy;
        int dealt;
    };
    for (Row r : {Row{14, 10, 4}, Row{13.9f, 10, 3}, Row{10.5f, 10, 0}}) {
        SCOPED_TRACE(r.car);
        TracedLevel t(1);
        ASSERT_TRUE(t.untilEnemyEnters());
        rg::GameplayManager& m = t.level();
        m.CurrentSpeed = r.car;
        m.enSpeed = r.enemy;
        eng::GameObject* enemy = t.game().findWithTag("Enemy");
        enemy->setPosition(m.PlayerObj->position());
        for (int i = 0; i < 5 && t.trace->count("ram") == 0; ++i) t.game().tick(1.0f / 60);
        auto rams = t.trace->named("ram");
        ASSERT_EQ(rams.size(), 1u);
        EXPECT_EQ(rams[0]["amount"], r.dealt);
        auto pops = t.trace->named("popup");
        ASSERT_FALSE(pops.empty());
        EXPECT_EQ(pops.back()["text"], std::to_string(r.dealt));
        EXPECT_TRUE(t.player().Brake);
    }
}

// A level opened straight from the command line takes the saved language and sound setting.
TEST(LevelPlay, ADirectStartAppliesTheSavedLanguageAndSound) {
    struct Row {
        bool sound, persian;
    };
    for (Row r : {Row{false, false}, Row{true, true}, Row{false, true}, Row{true, false}}) {
        SCOPED_TRACE(std::string("sound ") + (r.sound ? "on" : "off") +
                     (r.persian ? ", Persian" : ", English"));
        leveltest::LevelScene scene(4, 1, [r](eng::Game& g) {
            savedStart(g, {});
            rg::SaveSystem::saveProgress(g, {5, r.sound, r.persian});
            rg::Level_Holder::of(g).ispersian = !r.persian;  // what an earlier screen may have left
        });
        scene.run(1);
        rg::Level_Holder& holder = rg::Level_Holder::of(scene.game());
        EXPECT_EQ(holder.ispersian, r.persian);
        EXPECT_EQ(holder.isMute, !r.sound);
        float db = 1;
        ASSERT_TRUE(scene.game().system<eng::Audio>().getFloat(scene.controller().audioOutput->mixer(),
                                                               "MasterVolume", db));
        EXPECT_FLOAT_EQ(db, r.sound ? 0.f : -80.f);
    }
}

// A whole level, played by the built-in player, leaves a trace that tells its story in order and
// agrees with the result line.
TEST(LevelPlay, TheTraceOfALevelAgreesWithItsResult) {
    TracedLevel t(2, 5, [](eng::Game& g) { g.system<rg::AutoPlayer>().enable(); });
    for (int i = 0; i < 60 * 600 && !t.game().quitRequested(); ++i) t.scene.run(1);
    ASSERT_TRUE(t.game().system<rg::AutoPlayer>().finished());
    const auto& events = t.trace->events();
    ASSERT_GE(events.size(), 3u);
    const json& start = events.front();
    EXPECT_EQ(start["event"], "levelStart");
    EXPECT_EQ(start["level"], 2);
    EXPECT_EQ(start["maxHp"], t.level().MaxHP);
    for (const char* field : {"car", "weapon", "weaponLevel"}) EXPECT_TRUE(start.contains(field)) << field;
    const json& end = events.back();
    EXPECT_EQ(end["event"], "levelEnd");
    const std::string line = t.game().system<rg::AutoPlayer>().resultLine();
    EXPECT_NE(line.find("result=" + end["result"].get<std::string>()), std::string::npos) << line;
    EXPECT_NE(line.find("coins=" + std::to_string(end["coins"].get<int>())), std::string::npos) << line;
    EXPECT_NE(line.find("fuel=" + std::to_string(end["fuel"].get<int>())), std::string::npos) << line;

    double lastT = -1;
    uint64_t lastFrame = 0;
    for (const json& e : events) {
        EXPECT_GE(e["t"].get<double>(), lastT) << e.dump();
        EXPECT_GE(e["frame"].get<uint64_t>(), lastFrame) << e.dump();
        lastT = e["t"].get<double>();
        lastFrame = e["frame"].get<uint64_t>();
    }
    // Each enemy is spawned before it dies; the car's hp only falls between medkits.
    EXPECT_GE(t.trace->count("enemySpawn"), t.trace->count("enemyDie"));
    EXPECT_EQ(int(t.trace->count("enemyDie")), t.level().enemiesDestroyed());
    EXPECT_GT(t.trace->count("shot"), 0u);
    for (const json& hit : t.trace->named("playerHit")) {
        EXPECT_GE(hit["amount"].get<int>(), 0);
        EXPECT_GE(hit["hp"].get<int>(), 0);
    }
    for (const json& spawn : t.trace->named("enemySpawn"))
        EXPECT_FALSE(spawn["kind"].get<std::string>().empty());
}
