// The level's pause menu: the pause button and the loss of focus freeze the level and its HUD;
// continue, restart and exit; and nothing of it once the level's end has begun.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/data/LevelWidgets.hpp"
#include "game/data/MenuWidgets.hpp"
#include "game/results/PauseMenu.hpp"
#include "tests/results/ResultsScene.hpp"

namespace W = rg::widgets;

namespace {

using restest::EndingLevel;
using restest::Start;

void focus(EndingLevel& t, bool gained) {
    eng::InputEvent e;
    e.kind = gained ? eng::InputEvent::Kind::FocusGained : eng::InputEvent::Kind::FocusLost;
    t.game().system<eng::Input>().push(e);
}

// A paused level stands still and its HUD takes nothing: held controls let go, ability buttons
// spend nothing. The tap on the pause button (inside the brake pad) does not brake.
TEST(Pause, ThePauseButtonFreezesTheLevelAndItsHudUntilContinue) {
    EndingLevel t(Start{.enemies = 3});
    t.run(120);  // the car's intro
    eng::Vec3 pad = eng::Camera::main(t.game())->worldToScreen({-3, 0, 0});
    t.touch(eng::InputEvent::Kind::TouchDown, 1, pad.xy());
    t.run(30);
    ASSERT_TRUE(t.player().isAcc);
    t.touch(eng::InputEvent::Kind::TouchDown, 7, t.centreOf(t.object(W::level::pauseButton)));
    t.run(1);
    EXPECT_FALSE(t.player().Brake);
    t.touch(eng::InputEvent::Kind::TouchUp, 7);
    t.run(1);
    ASSERT_TRUE(t.shown(W::pause[0].root));
    EXPECT_FALSE(t.shown(W::pause[1].root));
    EXPECT_EQ(t.game().time().timeScale, 0);
    EXPECT_TRUE(t.level().paused);
    EXPECT_FALSE(t.player().isAcc);  // the finger still on the pad no longer drives
    float x = t.level().PlayerObj->position().x, enemyX = t.level().enemy->position().x;
    int shields = t.level().shield;
    t.level().takeShield();  // a key or a pad that reached the shield's handler
    t.tapAt(W::level::shieldButton);
    t.run(60);
    EXPECT_EQ(t.level().shield, shields);
    EXPECT_EQ(t.level().PlayerObj->position().x, x);
    EXPECT_EQ(t.level().enemy->position().x, enemyX);

    t.tapAt(W::pause[0].panelContinue);
    EXPECT_FALSE(t.shown(W::pause[0].root));
    EXPECT_EQ(t.game().time().timeScale, 1);
    EXPECT_FALSE(t.level().paused);
    t.run(10);
    EXPECT_TRUE(t.player().isAcc);  // the finger held throughout drives again
}

// Restarting or leaving from the pause menu is not a defeat: no fuel, no coins, and the stock
// saved stays as the level found it, whatever was spent in the attempt.
TEST(Pause, RestartAndExitWriteNothing) {
    for (bool restart : {true, false}) {
        SCOPED_TRACE(restart);
        EndingLevel t(Start{.enemies = 3, .coins = 40, .fuel = 2});
        auto stock = rg::SaveSystem::loadAbilitysOrFirstRun(t.game());
        t.run(120);
        t.tapAt(W::level::medkitButton);
        ASSERT_EQ(t.level().med, stock.Med - 1);
        t.tapAt(W::level::pauseButton);
        // Looked at on the frame the lift lands in, before the next scene's first frames.
        t.scene.fingerDown(t.scene.centreOf(restart ? W::pause[0].panelRestart : W::pause[0].panelExit));
        t.touch(eng::InputEvent::Kind::TouchUp, 0);
        t.scene.run(1);
        EXPECT_EQ(t.game().activeSceneName(), restart ? "GamePlay" : "FirstScene");
        EXPECT_EQ(t.game().time().timeScale, restart ? 0 : 1);  // exit resumes before the level select loads
        t.run(2);
        EXPECT_EQ(t.game().time().timeScale, 1);
        EXPECT_EQ(t.cash().Coins, 40);
        EXPECT_EQ(t.cash().Fuel, 2);
        EXPECT_EQ(rg::SaveSystem::loadAbilitysOrFirstRun(t.game()).Med, stock.Med);
        EXPECT_EQ(t.trace->count("levelEnd"), 0u);
    }
}

// The game losing the player's attention pauses the level in the player's language, as a phone
// game does when sent to the background; coming back does not resume it.
TEST(Pause, LosingFocusPausesAndComingBackDoesNotResume) {
    EndingLevel t(Start{.enemies = 3, .persian = true});
    t.run(60);
    focus(t, false);
    t.run(1);
    EXPECT_TRUE(t.shown(W::pause[1].root));
    EXPECT_EQ(t.game().time().timeScale, 0);
    focus(t, true);
    t.run(30);
    EXPECT_TRUE(t.shown(W::pause[1].root));
    EXPECT_EQ(t.game().time().timeScale, 0);
    auto pauses = t.trace->named("pause");
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_EQ(pauses[0]["cause"], "focus");
    t.tapAt(W::pause[1].panelContinue);
    EXPECT_EQ(t.game().time().timeScale, 1);
}

// Once the level's end has begun the pause menu does nothing: during the last second, and under
// the end panel (where continue would start the time again).
TEST(Pause, NothingOnceTheEndHasBegun) {
    EndingLevel t(Start{.coin = 10});
    t.run(20);
    ASSERT_TRUE(t.level().endStarted());
    t.tapAt(W::level::pauseButton);
    EXPECT_FALSE(t.shown(W::pause[0].root));
    ASSERT_TRUE(t.runUntilShown(W::victory[0].root, 3));
    focus(t, false);
    t.run(2);
    auto* menu = t.object(W::level::pauseButton)->getComponent<rg::PauseMenu>();
    menu->openPauseMenu();
    menu->continueBtn();
    t.run(2);
    EXPECT_FALSE(t.shown(W::pause[0].root));
    EXPECT_EQ(t.game().time().timeScale, 0);
    EXPECT_EQ(t.trace->count("pause"), 0u);
}

// A vehicle's sound of that name, on its own sound manager.
eng::AudioSource* soundOf(eng::GameObject* vehicle, const std::string& name) {
    auto* sounds = vehicle ? vehicle->getComponentInChildren<rg::AudioManager>() : nullptr;
    if (sounds)
        for (const rg::SoundClip& c : sounds->sounds)
            if (c.name == name) return c.source.get();
    return nullptr;
}

// The level's sounds playing now, of those it had when `level` was taken (the scene's button clicks
// left out: they are the menus').
std::vector<std::string> stillPlaying(EndingLevel& t, const std::set<eng::AudioSource*>& level) {
    std::vector<std::string> out;
    for (eng::AudioSource* s : t.game().system<eng::Audio>().sources())
        if (level.count(s) && s->isPlaying()) out.push_back(s->gameObject().path());
    return out;
}

// Pausing, and the end panels (the ad shown from them too), leave the level quiet but for the menus'
// button clicks: the cars' engines hold where they are and go on at continue.
TEST(Pause, APausedOrFinishedLevelIsQuietButForItsMenus) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        EndingLevel t(Start{.enemies = 2});
        t.run(120);
        eng::AudioSource* engine = soundOf(t.level().PlayerObj.get(), "Idle");
        eng::AudioSource* enemy = soundOf(t.level().enemy.get(), "Idle");
        eng::AudioSource* clicks = soundOf(t.game().findWithTag("AudioManager"), rg::AudioManager::kMenuClip);
        ASSERT_TRUE(engine && enemy && clicks);
        ASSERT_TRUE(engine->isPlaying() && enemy->isPlaying());
        std::set<eng::AudioSource*> level;
        for (eng::AudioSource* s : t.game().system<eng::Audio>().sources())
            if (s != clicks) level.insert(s);

        t.tapAt(W::level::pauseButton);
        ASSERT_TRUE(t.shown(W::pause[0].root));
        EXPECT_TRUE(clicks->isPlaying());
        const float heldAt = engine->time();
        t.run(60);
        EXPECT_EQ(stillPlaying(t, level), std::vector<std::string>{});
        EXPECT_TRUE(engine->isPaused() && enemy->isPaused());
        EXPECT_EQ(engine->time(), heldAt);
        t.tapAt(W::pause[0].panelContinue);
        EXPECT_TRUE(engine->isPlaying() && enemy->isPlaying());
        EXPECT_GE(engine->time(), heldAt);

        if (won) {
            t.destroyEnemy();
            t.destroyEnemy();
        } else {
            t.level().getDmg(true, 1000000, t.level().PlayerObj->position());
        }
        const std::string panel = won ? W::victory[0].root : W::defeat[0].root;
        ASSERT_TRUE(t.runUntilShown(panel, 3));
        t.run(2);
        EXPECT_EQ(stillPlaying(t, level), std::vector<std::string>{});
        t.tapAt(panel + "/Panel/DoubleCoins");
        if (won) {
            ASSERT_TRUE(t.ads().showing());
            t.run(30);
            EXPECT_EQ(stillPlaying(t, level), std::vector<std::string>{});
        }
    }
}

}  // namespace
