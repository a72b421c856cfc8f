#pragma once
// The test world playing the real "GamePlay" scene at the level the launch names, and that world
// traced from before its first frame, with a player's touches on the HUD.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Game.hpp"
#include "engine/core/Trace.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/SaveSystem.hpp"
#include "game/level/GameplayManager.hpp"
#include "game/level/Player.hpp"
#include "tests/support/TestWorld.hpp"

namespace leveltest {

class LevelScene : public rgtest::TestWorld {
  public:
    // `prepare` runs on the fresh world before the scene loads (settings, systems).
    explicit LevelScene(int level = 1, uint64_t seed = 1, const std::function<void(eng::Game&)>& prepare = {},
                        std::string name = currentTestName(), bool traced = false)
        : TestWorld(setup(level, seed, prepare, std::move(name), traced)) {}

    rg::GameplayManager& controller() {
        return *game().findWithTag("GameController")->getComponent<rg::GameplayManager>();
    }
    eng::GameObject* clone(const std::string& path, eng::Vec3 at, eng::GameObject* parent = nullptr) {
        return game().instantiate(*game().assets().load<eng::Template>(path), at, 0, parent);
    }
    static std::string currentTestName() { return rgtest::currentTestName(); }

  private:
    static rgtest::WorldSetup setup(int level, uint64_t seed, const std::function<void(eng::Game&)>& prepare,
                                    std::string name, bool traced) {
        rgtest::WorldSetup s;
        s.name = std::move(name);
        s.seed = seed;
        s.traced = traced;
        s.prepare = [level, prepare](eng::Game& g) {
            g.settings().setJson("launch.level", level);
            if (prepare) prepare(g);
        };
        s.scene = "GamePlay";
        return s;
    }
};

// A level scene whose trace is captured from before its first frame.
struct TracedLevel {
    eng::Trace::Capture* trace = nullptr;  // the scene's own
    leveltest::LevelScene scene;

    explicit TracedLevel(int level, uint64_t seed = 1, const std::function<void(eng::Game&)>& prepare = {})
        : scene(level, seed, prepare, LevelScene::currentTestName(), true) {
        trace = scene.tracePointer();
    }

    eng::Game& game() { return scene.game(); }
    rg::GameplayManager& level() { return scene.controller(); }
    rg::Player& player() { return *level().player; }

    void touch(eng::InputEvent::Kind kind, int finger, eng::Vec2 screen = {}) {
        scene.touch(kind, finger, screen);
    }
    eng::Vec2 centreOf(const eng::Ref<eng::GameObject>& widget) { return scene.centreOf(*widget); }
    void tap(const eng::Ref<eng::GameObject>& button, int finger = 7) { scene.tap(centreOf(button), finger); }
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
        scene.touch(eng::InputEvent::Kind::TouchDown, 1, scene.screenOf({-3, 0, 0}));
        scene.runUntil([&] { return trace->count("enemyEnter") > 0; }, 20);
        scene.fingerUp(1);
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
