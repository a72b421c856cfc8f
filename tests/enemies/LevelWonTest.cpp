// A whole level of the real "GamePlay" scene, played headless by holding the accelerator and the
// fire button: the gunner shoots every enemy of level 1 and the level is won. Level 1's enemies are
// the kinds' own, untiered; from level 2 on the balance tiers make a starter car that only holds
// fire lose.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Game.hpp"
#include "engine/input/Input.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/level/Player.hpp"

namespace {

void touch(eng::Game& g, int id, eng::Vec2 screen) {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::TouchDown;
    e.id = id;
    e.position = screen;
    g.system<eng::Input>().push(e);
}

TEST(LevelWon, HoldingSpeedAndFireDestroysEveryEnemyOfLevelOne) {
    auto data = std::filesystem::temp_directory_path() / "rg-enemies-level-won";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    {
        eng::GameOptions o;
        o.contentDir = std::filesystem::path(RG_BINARY_DIR) / "content";
        o.dataDir = data;
        eng::Game game(o);
        game.settings().setJson("launch.level", 1);
        game.loadSceneNow("GamePlay");
        game.tick(1.0f / 60);
        auto& m = *game.findWithTag("GameController")->getComponent<rg::GameplayManager>();
        int coinsBefore = rg::SaveSystem::loadCashOrFirstRun(game).Coins;
        ASSERT_GE(m.enemyCount(), 2);
        touch(game, 0, {400, 540});   // accelerate pad
        touch(game, 1, {1760, 140});  // fire
        int shots = 0, lastMag = m.player->mag;
        bool reloaded = false;
        for (int f = 0; f < 60 * 240 && game.time().timeScale != 0; ++f) {
            game.tick(1.0f / 60);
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
    std::filesystem::remove_all(data);
}

}  // namespace
