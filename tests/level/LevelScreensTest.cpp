// Plays the real "GamePlay" scene headless and renders moments a player sees to PNG files in
// build/<preset>/screens/, checking what must be on screen at each.
#include <gtest/gtest.h>

#include <filesystem>

#include "LevelScene.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/anim/SpriteRenderer.hpp"
#include "engine/content/ContentLoader.hpp"
#include "engine/core/Game.hpp"
#include "engine/render/Renderer.hpp"
#include "game/level/CarDamageSystem.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/level/HealthBar.hpp"
#include "game/level/Player.hpp"

using leveltest::LevelScene;

TEST(LevelScreens, ADamagedCarShowsItsOverlaysSmokeAndBar) {
    LevelScene scene;
    scene.run(150);  // past the intro
    rg::GameplayManager& m = scene.controller();
    ASSERT_TRUE(m.player);
    m.getDmg(true, m.MaxHP * 85 / 100, m.PlayerObj->position() + eng::Vec3{0, 1, 0});
    scene.run(20);
    rg::CarDamageSystem& overlays = *m.player->dmgSys;
    EXPECT_EQ(overlays.i, overlays.count);  // 85 % damage shows both overlays
    EXPECT_TRUE(m.player->smoke->getComponent<eng::ParticleSystem>()->isPlaying());
    EXPECT_LT(m.healthBar->value, m.healthBar->max * 0.2f);
    scene.capture("level_damaged_car");
}

TEST(LevelScreens, EveryCarTemplateDrivesThroughItsIntro) {
    // The seven cars of the catalogue each load, roll in and hand over control.
    for (int car = 0; car < 7; ++car) {
        SCOPED_TRACE(car);
        LevelScene scene(1, 1, {}, "LevelScreens.car" + std::to_string(car));
        eng::Game& game = scene.game();
        auto t = game.assets().load<eng::Template>("templates/cars/Car" + std::to_string(car) + ".json");
        scene.run(2);
        // Swap the starter car for this one, as the car shop would have chosen it.
        rg::GameplayManager& m = scene.controller();
        game.destroy(m.PlayerObj.get());
        auto* clone = game.instantiate(*t, {5.5f, -1.76f, 0});
        m.PlayerObj = clone;
        m.player = clone->getComponent<rg::Player>();
        scene.run(120);
        EXPECT_TRUE(m.player->readyBreak);
        EXPECT_TRUE(m.player->spawnpoint);  // the intro drew the gun
        scene.capture("level_car" + std::to_string(car));
    }
}
