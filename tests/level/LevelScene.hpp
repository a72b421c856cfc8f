#pragma once
// A world playing the real "GamePlay" scene headless from the build's content, with its saves in a
// directory of its own (tests run side by side in separate processes), and offscreen captures.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Game.hpp"
#include "engine/render/Renderer.hpp"
#include "game/level/GameplayManager.hpp"

namespace leveltest {

class LevelScene {
public:
    // `prepare` runs on the fresh world before the scene loads (settings, systems).
    explicit LevelScene(int level = 1, uint64_t seed = 1, const std::function<void(eng::Game&)>& prepare = {},
                        std::string name = currentTestName())
        : data_(std::filesystem::temp_directory_path() / ("rg-scene-" + name)) {
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        eng::GameOptions o;
        o.contentDir = std::filesystem::path(RG_BINARY_DIR) / "content";
        o.dataDir = data_;
        o.seed = seed;
        game_ = std::make_unique<eng::Game>(o);
        game_->settings().setJson("launch.level", level);
        if (prepare) prepare(*game_);
        game_->loadSceneNow("GamePlay");
    }
    ~LevelScene() {
        game_.reset();
        std::filesystem::remove_all(data_);
    }
    LevelScene(const LevelScene&) = delete;
    LevelScene& operator=(const LevelScene&) = delete;

    eng::Game& game() { return *game_; }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) game_->tick(1.0f / 60);
    }
    rg::GameplayManager& controller() {
        return *game_->findWithTag("GameController")->getComponent<rg::GameplayManager>();
    }
    eng::GameObject* clone(const std::string& path, eng::Vec3 at, eng::GameObject* parent = nullptr) {
        return game_->instantiate(*game_->assets().load<eng::Template>(path), at, 0, parent);
    }
    // Renders this frame to build/<preset>/screens/<name>.png and checks a picture was written.
    void capture(const std::string& name) {
        auto screens = std::filesystem::path(RG_BINARY_DIR) / "screens";
        std::filesystem::create_directories(screens);
        auto& renderer = game_->system<eng::Renderer>();
        std::string error;
        ASSERT_TRUE(renderer.hasTarget() || renderer.useOffscreen(1920, 1080, &error)) << error;
        renderer.drawFrame();
        auto file = screens / (name + ".png");
        ASSERT_TRUE(renderer.saveScreenshot(file.string(), error)) << error;
        EXPECT_GT(std::filesystem::file_size(file), 10000u);
    }

    static std::string currentTestName() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return info ? std::string(info->test_suite_name()) + "." + info->name() : "bench";
    }

private:
    std::filesystem::path data_;
    std::unique_ptr<eng::Game> game_;
};

}  // namespace leveltest
