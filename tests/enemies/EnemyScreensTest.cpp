// Renders each enemy kind in range of the player's car, and the gunner reloading, from the real
// "GamePlay" scene headless, to PNG files in build/<preset>/screens/.
#include <gtest/gtest.h>

#include <filesystem>

#include "../level/LevelScene.hpp"
#include "engine/core/Game.hpp"
#include "engine/render/Renderer.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/level/Player.hpp"
#include "game/weapons/Throwables.hpp"

namespace {

struct EnemyScreens : ::testing::Test {
    std::unique_ptr<leveltest::LevelScene> scene;
    eng::Game* game = nullptr;

    void start() {
        scene.reset();
        scene = std::make_unique<leveltest::LevelScene>();
        game = &scene->game();
        run(260);  // past the car's intro and the first-play hint
    }
    void run(int frames) { scene->run(frames); }
    rg::GameplayManager& controller() { return scene->controller(); }
    // Swaps the level's enemy for one of this kind, this far ahead of the car, kept there.
    eng::GameObject* place(const std::string& cls, float ahead, int frames) {
        rg::GameplayManager& m = controller();
        auto t = game->assets().load<eng::Template>("templates/enemies/" + cls + ".json");
        if (m.enemy) game->destroy(m.enemy.get());
        m.enemy = game->instantiate(*t, {m.PlayerObj->position().x - ahead, -1.76f, 0});
        for (int i = 0; i < frames; ++i) {
            eng::Vec3 p = m.enemy->position();
            m.enemy->setPosition({m.PlayerObj->position().x - ahead, p.y, p.z});
            game->tick(1.0f / 60);
        }
        return m.enemy.get();
    }
    void capture(const std::string& name) { scene->capture(name); }
};

TEST_F(EnemyScreens, EachKindInRange) {
    for (const char* cls :
         {"EnCar", "MotorCycle", "EnPickup", "EnPickupLvl3", "En_Jeep", "En_Suv", "En_Van"}) {
        SCOPED_TRACE(cls);
        start();
        eng::GameObject* e = place(cls, 8, 30);
        EXPECT_TRUE(e->compareTag("Enemy"));
        EXPECT_EQ(controller().player->actionBlock, 0);  // reported on screen: the gunner may shoot
        capture(std::string("enemy_") + cls);
    }
}

TEST_F(EnemyScreens, TheGunnerReloadsAfterTheLastShotOfTheMagazine) {
    start();
    rg::GameplayManager& m = controller();
    place("En_Van", 8, 10);
    rg::Player& p = *m.player;
    bool reloading = false;
    for (int f = 0; f < 60 * 20 && !reloading; ++f) {
        m.Onfbutton.raise();
        eng::Vec3 e = m.enemy->position();
        m.enemy->setPosition({m.PlayerObj->position().x - 8, e.y, e.z});
        game->tick(1.0f / 60);
        reloading = m.reloadIndicator->activeSelf();
    }
    ASSERT_TRUE(reloading);
    EXPECT_EQ(p.actionBlock, 1);
    run(20);
    EXPECT_TRUE(m.reloadIndicator->activeSelf());
    capture("reload_indicator");
    run(60);  // the reload animation ends: the gunner may shoot again
    EXPECT_FALSE(m.reloadIndicator->activeSelf());
    EXPECT_EQ(p.actionBlock, 0);
}

TEST_F(EnemyScreens, TheGunnerThrowsDynamiteFromHisHand) {
    start();
    rg::GameplayManager& m = controller();
    place("EnCar", 9, 10);
    int stock = m.dynamite;
    ASSERT_GT(stock, 0);
    m.Dynamite();
    EXPECT_EQ(m.dynamite, stock - 1);
    rg::Throwables* stick = nullptr;
    for (int f = 0; f < 60 && !stick; ++f) {
        game->tick(1.0f / 60);
        for (auto* o : game->rootObjects())
            if (auto* t = o->getComponentInChildren<rg::Throwables>()) stick = t;
    }
    ASSERT_TRUE(stick);  // released by the throw animation
    EXPECT_TRUE(stick->IsDinamite);
    run(8);
    capture("dynamite_thrown");
}

}  // namespace
