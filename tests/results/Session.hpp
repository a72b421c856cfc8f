#pragma once
// The whole game as one player meets it: the test world started where the app starts (the title
// screen, with the app's settings), traced, that can be quit and started again on the same saves.
// Touches are pushed at widgets where they show, or held at world points.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Trace.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/data/SaveSystem.hpp"
#include "tests/support/TestWorld.hpp"

namespace restest {

class Session : public rgtest::TestWorld {
  public:
    explicit Session(std::string name) : TestWorld(setup(std::move(name))) {}

    // Starts the game as the app does: its settings, the first scene of the build list.
    void start() {
        TestWorld::start();
        game().loadSceneNow(game().settings().getString("startScene"));
        run(2);
    }

    const std::string& scene() { return game().activeSceneName(); }
    bool pressable(const std::string& path) const {
        auto* o = find(path);
        auto* b = o ? o->getComponent<eng::Button>() : nullptr;
        return b && b->interactable && o->activeInHierarchy();
    }
    std::string text(const std::string& path) const {
        auto* o = find(path);
        auto* t = o ? o->getComponent<eng::Text>() : nullptr;
        return t ? t->text : "";
    }

    using TestWorld::push;
    void push(eng::InputEvent::Kind kind, int finger, eng::Vec2 at = {}) { touch(kind, finger, at); }
    void tap(eng::GameObject& o, int finger = 9) { TestWorld::tap(centreOf(o), finger); }
    void tap(const std::string& path) {
        auto* o = find(path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << path << " is not on screen in " << scene();
        tap(*o);
    }
    // A finger held at a world point (a touch pad), or on a widget.
    void hold(int finger, eng::Vec3 world) {
        touch(eng::InputEvent::Kind::TouchDown, finger, screenOf(world));
    }
    void holdOn(int finger, const std::string& path) {
        touch(eng::InputEvent::Kind::TouchDown, finger, centreOf(*find(path)));
    }
    void lift(int finger) { touch(eng::InputEvent::Kind::TouchUp, finger); }

    float masterVolume() {
        float db = 1;
        auto mixer = game().assets().load<eng::AudioMixer>("sounds/GameMixer.mixer.json");
        game().system<eng::Audio>().getFloat(*mixer, "MasterVolume", db);
        return db;
    }
    rg::PlayerCashData cash() { return rg::SaveSystem::loadCashOrFirstRun(game()); }
    rg::PlayerProgressData progress() { return rg::SaveSystem::loadProgressOrFirstRun(game()); }

  private:
    static rgtest::WorldSetup setup(std::string name) {
        rgtest::WorldSetup s;
        s.name = std::move(name);
        s.appSettings = true;
        s.traced = true;
        s.startNow = false;
        return s;
    }
};

}  // namespace restest
