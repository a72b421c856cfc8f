// The level's pause menu: the pause button and the loss of focus freeze the level and its HUD;
// continue, restart and exit; and nothing of it once the level's end has begun.
#include <gtest/gtest.h>

#include "game/results/PauseMenu.hpp"
#include "tests/results/ResultsScene.hpp"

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
    t.touch(eng::InputEvent::Kind::TouchDown, 7, t.centreOf(t.object("Canvas/PauseButton")));
    t.run(1);
    EXPECT_FALSE(t.player().Brake);
    t.touch(eng::InputEvent::Kind::TouchUp, 7);
    t.run(1);
    ASSERT_TRUE(t.shown("Canvas/PauseEnglish"));
    EXPECT_FALSE(t.shown("Canvas/PausePersian"));
    EXPECT_EQ(t.game().time().timeScale, 0);
    EXPECT_TRUE(t.level().paused);
    EXPECT_FALSE(t.player().isAcc);  // the finger still on the pad no longer drives
    float x = t.level().PlayerObj->position().x, enemyX = t.level().enemy->position().x;
    int shields = t.level().shield;
    t.level().takeShield();  // a key or a pad that reached the shield's handler
    t.tapAt("Canvas/ShieldButton");
    t.run(60);
    EXPECT_EQ(t.level().shield, shields);
    EXPECT_EQ(t.level().PlayerObj->position().x, x);
    EXPECT_EQ(t.level().enemy->position().x, enemyX);

    t.tapAt("Canvas/PauseEnglish/Panel/Continue");
    EXPECT_FALSE(t.shown("Canvas/PauseEnglish"));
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
        t.tapAt("Canvas/MedkitButton");
        ASSERT_EQ(t.level().med, stock.Med - 1);
        t.tapAt("Canvas/PauseButton");
        t.tapAt(restart ? "Canvas/PauseEnglish/Panel/Restart" : "Canvas/PauseEnglish/Panel/Exit");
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
    EXPECT_TRUE(t.shown("Canvas/PausePersian"));
    EXPECT_EQ(t.game().time().timeScale, 0);
    focus(t, true);
    t.run(30);
    EXPECT_TRUE(t.shown("Canvas/PausePersian"));
    EXPECT_EQ(t.game().time().timeScale, 0);
    auto pauses = t.trace->named("pause");
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_EQ(pauses[0]["cause"], "focus");
    t.tapAt("Canvas/PausePersian/Panel/Continue");
    EXPECT_EQ(t.game().time().timeScale, 1);
}

// Once the level's end has begun the pause menu does nothing: during the last second, and under
// the end panel (where continue would start the time again).
TEST(Pause, NothingOnceTheEndHasBegun) {
    EndingLevel t(Start{.coin = 10});
    t.run(20);
    ASSERT_TRUE(t.level().endStarted());
    t.tapAt("Canvas/PauseButton");
    EXPECT_FALSE(t.shown("Canvas/PauseEnglish"));
    ASSERT_TRUE(t.runUntilShown("Canvas/VictoryEnglish", 3));
    focus(t, false);
    t.run(2);
    auto* menu = t.object("Canvas/PauseButton")->getComponent<rg::PauseMenu>();
    menu->openPauseMenu();
    menu->continueBtn();
    t.run(2);
    EXPECT_FALSE(t.shown("Canvas/PauseEnglish"));
    EXPECT_EQ(t.game().time().timeScale, 0);
    EXPECT_EQ(t.trace->count("pause"), 0u);
}

}  // namespace
