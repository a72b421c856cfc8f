#pragma once
// The test world playing the real "FirstScene" (or another menu scene) on a display of a chosen
// size, traced from before the scene loads, with touches pushed at widgets where they show.
#include <gtest/gtest.h>

#include <functional>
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
#include "tests/support/TestWorld.hpp"

namespace menutest {

class MenuScene : public rgtest::TestWorld {
  public:
    // `prepare` runs on the fresh world before the scene loads (saves, settings, shared state).
    explicit MenuScene(const std::function<void(eng::Game&)>& prepare = {}, int width = 1920,
                       int height = 1080, const std::string& scene = "FirstScene")
        : TestWorld(setup(prepare, width, height, scene)) {}

    rg::LevelManager& manager() {
        return *game().findWithTag("GameController")->getComponent<rg::LevelManager>();
    }
    bool active(const std::string& path) const { return shown(path); }

    void down(eng::Vec2 p) { fingerDown(p); }
    void move(eng::Vec2 p) { fingerMove(p); }
    void up() { fingerUp(); }
    void tap(eng::Vec2 p) { TestWorld::tap(p); }
    void tap(const std::string& path) { TestWorld::tap(centreOf(path)); }

    static std::string currentTestName() { return rgtest::currentTestName(); }

  private:
    static rgtest::WorldSetup setup(const std::function<void(eng::Game&)>& prepare, int width, int height,
                                    const std::string& scene) {
        rgtest::WorldSetup s;
        s.width = width;
        s.height = height;
        s.traced = true;
        s.prepare = prepare;
        s.scene = scene;
        s.settle = 2;
        return s;
    }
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
