// A whole level of the real "GamePlay" scene, played headless by holding the accelerator and the
// fire button: the gunner shoots every enemy of level 1 and the level is won. Level 1's enemies are
// the kinds' own, untiered; from level 2 on the balance tiers make a starter car that only holds
// fire lose.
#include <gtest/gtest.h>

#include "../level/LevelScene.hpp"
#include "engine/core/Game.hpp"
#include "engine/input/Input.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/level/Player.hpp"

namespace {

TEST(LevelWon, HoldingSpeedAndFireDestroysEveryEnemyOfLevelOne) {
    leveltest::LevelScene scene(1);
    eng::Game& game = scene.game();
    scene.run(1);
    auto& m = *game.findWithTag("GameController")->getComponent<rg::GameplayManager>();
    int coinsBefore = rg::SaveSystem::loadCashOrFirstRun(game).Coins;
    ASSERT_GE(m.enemyCount(), 2);
    scene.touch(eng::InputEvent::Kind::TouchDown, 0, {400, 540});   // accelerate pad
    scene.touch(eng::InputEvent::Kind::TouchDown, 1, {1760, 140});  // fire
    int shots = 0, lastMag = m.player->mag;
    bool reloaded = false;
    for (int f = 0; f < 60 * 240 && game.time().timeScale != 0; ++f) {
        scene.run(1);
        if (m.player->mag != lastMag) ++shots;
        lastMag = m.player->mag;
        reloaded = reloaded || (m.reloadIndicator && m.reloadIndicator->activeSelf());
    }
    EXPECT_EQ(m.enemiesDestroyed(), m.enemyCount());
    EXPECT_EQ(game.time().timeScale, 0);
    EXPECT_TRUE((m.enVic && m.enVic->activeSelf()) || (m.perVic && m.perVic->activeSelf()));
    EXPECT_FALSE(m.playerisDead);
    EXPECT_GT(shots, 10);
    EXPECT_TRUE(reloaded);
    EXPECT_EQ(rg::SaveSystem::loadCashOrFirstRun(game).Coins, coinsBefore + m.levelRewardCoin);
}

}  // namespace
