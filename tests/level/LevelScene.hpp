#pragma once
// A world playing the real "GamePlay" scene headless from the build's content, with its saves in a
// directory of its own (tests run side by side in separate processes), and offscreen captures.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>

#include "engine/core/Game.hpp"
#include "engine/core/Trace.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/level/Player.hpp"

namespace leveltest {

class LevelScene {
public:
    // `prepare` runs on the fresh world before the scene loads (settings, systems).
    explicit LevelScene(int level = 1, uint64_t seed = 1, const std::function<void(eng::Game&)>& prepare = {},
                        std::string name = currentTestName())
        : data_(std::filesystem::temp_directory_path() / ("rg-scene-" + std::to_string(::getpid()) + "-" + name)) {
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

// A level scene whose trace is captured from before its first frame.
struct TracedLevel {
    std::unique_ptr<eng::Trace::Capture> trace;
    leveltest::LevelScene scene;

    explicit TracedLevel(int level, uint64_t seed = 1, const std::function<void(eng::Game&)>& prepare = {})
        : scene(level, seed, [this, prepare](eng::Game& g) {
              trace = std::make_unique<eng::Trace::Capture>(g.trace());
              if (prepare) prepare(g);
          }) {}
    ~TracedLevel() { trace.reset(); }  // before the world it listens to goes

    eng::Game& game() { return scene.game(); }
    rg::GameplayManager& level() { return scene.controller(); }
    rg::Player& player() { return *level().player; }

    void touch(eng::InputEvent::Kind kind, int finger, eng::Vec2 screen = {}) {
        eng::InputEvent e;
        e.kind = kind;
        e.id = finger;
        e.position = screen;
        game().system<eng::Input>().push(e);
    }
    eng::Vec2 centreOf(const eng::Ref<eng::GameObject>& widget) {
        return game().system<eng::UiSystem>().screenRectOf(*widget).center();
    }
    // A tap: the finger is down for one frame, as a player's quick touch.
    void tap(const eng::Ref<eng::GameObject>& button, int finger = 7) {
        touch(eng::InputEvent::Kind::TouchDown, finger, centreOf(button));
        scene.run(1);
        touch(eng::InputEvent::Kind::TouchUp, finger);
        scene.run(1);
    }
    // Runs frames, noting every object of a watched name that appears anywhere in the scene.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            scene.run(1);
            if (watched_.empty()) continue;
            for (eng::GameObject* root : game().rootObjects()) note(root);
        }
    }
    void watch(const std::string& name) { watched_[name]; }
    size_t seen(const std::string& name) { return watched_[name].size(); }
    // Holds the accelerate pad until the first enemy is on screen (at most twenty seconds).
    bool untilEnemyEnters() {
        eng::Vec3 pad = eng::Camera::main(game())->worldToScreen({-3, 0, 0});
        touch(eng::InputEvent::Kind::TouchDown, 1, pad.xy());
        for (int i = 0; i < 1200 && trace->count("enemyEnter") == 0; ++i) scene.run(1);
        touch(eng::InputEvent::Kind::TouchUp, 1);
        scene.run(1);
        return trace->count("enemyEnter") > 0;
    }

private:
    void note(eng::GameObject* o) {
        auto it = watched_.find(o->name());
        if (it != watched_.end()) it->second.insert(o->id());
        for (eng::GameObject* c : o->children()) note(c);
    }
    std::map<std::string, std::set<uint64_t>> watched_;
};

// Saves that make a run not the first one (no tutorial, no first-run language), with this stock.
inline void savedStart(eng::Game& g, rg::PlayerAbilityData stock) {
    rg::Level_Holder::checkFirstPlay(rg::SaveSystem::in(g));
    rg::SaveSystem::saveAbilitys(g, stock);
}

}  // namespace leveltest
