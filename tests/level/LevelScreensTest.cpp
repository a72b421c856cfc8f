// Plays the real "GamePlay" scene headless and renders moments a player sees to PNG files in
// build/<preset>/screens/, checking what must be on screen at each.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/ParticleSystem.hpp"
#include "engine/anim/SpriteRenderer.hpp"
#include "engine/content/ContentLoader.hpp"
#include "engine/core/Game.hpp"
#include "engine/render/Renderer.hpp"
#include "game/level/CarDamageSystem.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/level/HealthBar.hpp"
#include "game/level/Player.hpp"

namespace {

struct LevelScreens : ::testing::Test {
    // Tests run side by side in separate processes: each gets its own save directory.
    std::filesystem::path data = std::filesystem::temp_directory_path() /
        ("rg-level-screens-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::path screens = std::filesystem::path(RG_BINARY_DIR) / "screens";
    std::unique_ptr<eng::Game> game;

    void SetUp() override {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(screens);
        eng::GameOptions o;
        o.contentDir = std::filesystem::path(RG_BINARY_DIR) / "content";
        o.dataDir = data;
        game = std::make_unique<eng::Game>(o);
        game->settings().setJson("launch.level", 1);
        game->loadSceneNow("GamePlay");
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(data);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) game->tick(1.0f / 60);
    }
    rg::GameplayManager& controller() {
        return *game->findWithTag("GameController")->getComponent<rg::GameplayManager>();
    }
    void capture(const std::string& name) {
        auto& renderer = game->system<eng::Renderer>();
        std::string error;
        ASSERT_TRUE(renderer.hasTarget() || renderer.useOffscreen(1920, 1080, &error)) << error;
        renderer.drawFrame();
        auto file = screens / (name + ".png");
        ASSERT_TRUE(renderer.saveScreenshot(file.string(), error)) << error;
        EXPECT_GT(std::filesystem::file_size(file), 10000u);
    }
};

}  // namespace

TEST_F(LevelScreens, ADamagedCarShowsItsOverlaysSmokeAndBar) {
    run(150);  // past the intro
    rg::GameplayManager& m = controller();
    ASSERT_TRUE(m.player);
    m.getDmg(true, m.MaxHP * 85 / 100, m.PlayerObj->position() + eng::Vec3{0, 1, 0});
    run(20);
    rg::CarDamageSystem& overlays = *m.player->dmgSys;
    EXPECT_EQ(overlays.i, overlays.count);  // 85 % damage shows both overlays
    EXPECT_TRUE(m.player->smoke->getComponent<eng::ParticleSystem>()->isPlaying());
    EXPECT_LT(m.healthBar->value, m.healthBar->max * 0.2f);
    capture("level_damaged_car");
}

TEST_F(LevelScreens, EveryCarTemplateDrivesThroughItsIntro) {
    // The seven cars of the catalogue each load, roll in and hand over control.
    for (int car = 0; car < 7; ++car) {
        SCOPED_TRACE(car);
        TearDown();
        std::filesystem::create_directories(data);
        eng::GameOptions o;
        o.contentDir = std::filesystem::path(RG_BINARY_DIR) / "content";
        o.dataDir = data;
        game = std::make_unique<eng::Game>(o);
        game->settings().setJson("launch.level", 1);
        auto t = game->assets().load<eng::Template>("templates/cars/Car" + std::to_string(car) + ".json");
        game->loadSceneNow("GamePlay");
        run(2);
        // Swap the starter car for this one, as the car shop would have chosen it.
        rg::GameplayManager& m = controller();
        game->destroy(m.PlayerObj.get());
        auto* clone = game->instantiate(*t, {5.5f, -1.76f, 0});
        m.PlayerObj = clone;
        m.player = clone->getComponent<rg::Player>();
        run(120);
        EXPECT_TRUE(m.player->readyBreak);
        EXPECT_TRUE(m.player->spawnpoint);  // the intro drew the gun
        capture("level_car" + std::to_string(car));
    }
}
