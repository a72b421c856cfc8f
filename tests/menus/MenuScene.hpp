#pragma once
// A world playing the real "FirstScene" headless from the build's content, with its saves in a
// directory of its own, touches pushed at widgets where they show, and offscreen captures.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Trace.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/menus/LevelManager.hpp"

namespace menutest {

class MenuScene {
public:
    // `prepare` runs on the fresh world before the scene loads (saves, settings, shared state).
    explicit MenuScene(const std::function<void(eng::Game&)>& prepare = {}, int width = 1920, int height = 1080,
                       const std::string& scene = "FirstScene")
        : data_(std::filesystem::temp_directory_path() / ("rg-menus-" + std::to_string(::getpid()) + "-" + currentTestName())) {
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        eng::GameOptions o;
        o.contentDir = std::filesystem::path(RG_BINARY_DIR) / "content";
        o.dataDir = data_;
        game_ = std::make_unique<eng::Game>(o);
        game_->system<eng::Display>().setSize(width, height);
        trace_ = std::make_unique<eng::Trace::Capture>(game_->trace());
        if (prepare) prepare(*game_);
        game_->loadSceneNow(scene);
        run(2);
    }
    ~MenuScene() {
        trace_.reset();
        game_.reset();
        std::filesystem::remove_all(data_);
    }
    MenuScene(const MenuScene&) = delete;
    MenuScene& operator=(const MenuScene&) = delete;

    eng::Game& game() { return *game_; }
    // Every trace event since before the scene loaded.
    const eng::Trace::Capture& trace() const { return *trace_; }
    const std::filesystem::path& dataDir() const { return data_; }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) game_->tick(1.0f / 60);
    }
    rg::LevelManager& manager() {
        return *game_->findWithTag("GameController")->getComponent<rg::LevelManager>();
    }
    // An object of the scene by its path from a root object ("Canvas/Page1/Grid/Level01").
    eng::GameObject* find(const std::string& path) const { return game_->find(path); }
    bool active(const std::string& path) const {
        auto* o = find(path);
        return o && o->activeInHierarchy();
    }
    eng::Vec2 centreOf(const std::string& path) const {
        auto* o = find(path);
        EXPECT_TRUE(o) << path;
        return o ? game_->system<eng::UiSystem>().screenRectOf(*o).center() : eng::Vec2{};
    }

    void down(eng::Vec2 p) { push(eng::InputEvent::Kind::TouchDown, p), run(1); }
    void move(eng::Vec2 p) { push(eng::InputEvent::Kind::TouchMove, p), run(1); }
    void up() { push(eng::InputEvent::Kind::TouchUp, {}), run(2); }
    void press(eng::Key key) {
        game_->system<eng::Input>().push({eng::InputEvent::Kind::KeyDown, 0, {}, key});
        run(1);
        game_->system<eng::Input>().push({eng::InputEvent::Kind::KeyUp, 0, {}, key});
        run(1);
    }
    void tap(eng::Vec2 p) { down(p), up(); }
    void tap(const std::string& path) { tap(centreOf(path)); }
    // A finger drags from `from` by `dx` screen pixels in steps, then lifts.
    void swipe(eng::Vec2 from, float dx, int steps = 10) {
        down(from);
        for (int i = 1; i <= steps; ++i) move({from.x + dx * float(i) / float(steps), from.y});
        up();
    }

    // Renders this frame to build/<preset>/screens/<name>.png and checks a picture was written.
    void capture(const std::string& name) {
        auto screens = std::filesystem::path(RG_BINARY_DIR) / "screens";
        std::filesystem::create_directories(screens);
        auto& renderer = game_->system<eng::Renderer>();
        std::string error;
        eng::Vec2 size = game_->system<eng::Display>().size();
        ASSERT_TRUE(renderer.hasTarget() || renderer.useOffscreen(int(size.x), int(size.y), &error)) << error;
        renderer.setDrawing(false);  // only the captures draw: the frames between stay fast
        renderer.drawFrame();
        auto file = screens / (name + ".png");
        ASSERT_TRUE(renderer.saveScreenshot(file.string(), error)) << error;
        EXPECT_GT(std::filesystem::file_size(file), 10000u);
    }

    static std::string currentTestName() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "bench";
        for (char& c : name)
            if (c == '/') c = '_';
        return name;
    }

private:
    void push(eng::InputEvent::Kind kind, eng::Vec2 p) {
        game_->system<eng::Input>().push({kind, 0, p, eng::Key::M});
    }
    std::filesystem::path data_;
    std::unique_ptr<eng::Game> game_;
    std::unique_ptr<eng::Trace::Capture> trace_;
};

// Saves as a player who has been here before: the first-run files with this progress record.
inline void savedPlayer(eng::Game& game, int level, bool sound, bool persian) {
    auto dir = rg::SaveSystem::in(game);
    rg::SaveSystem::saveCar(dir, rg::SaveSystem::firstRunCar());
    rg::SaveSystem::saveCash(dir, rg::SaveSystem::firstRunCash());
    rg::SaveSystem::saveWeapon(dir, rg::SaveSystem::firstRunWeapon());
    rg::SaveSystem::saveAbilitys(dir, rg::SaveSystem::firstRunAbilitys());
    rg::PlayerProgressData progress;
    progress.level = level;
    progress.sound = sound;
    progress.isPersian = persian;
    rg::SaveSystem::saveProgress(dir, progress);
}

}  // namespace menutest
