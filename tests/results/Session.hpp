#pragma once
// The whole game as one player meets it: a world on a data directory of its own that starts where
// the app starts (the title screen, with the app's settings), and can be quit and started again on
// the same saves. Touches are pushed at widgets where they show, or held at world points.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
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

namespace restest {

class Session {
public:
    explicit Session(std::string name) : data_(std::filesystem::temp_directory_path() / ("rg-session-" + std::to_string(::getpid()) + "-" + name)) {
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
    }
    ~Session() {
        stop();
        std::filesystem::remove_all(data_);
    }

    // Starts the game as the app does: its settings, the first scene of the build list.
    void start() {
        stop();
        eng::GameOptions o;
        o.contentDir = std::filesystem::path(RG_BINARY_DIR) / "content";
        o.dataDir = data_;
        game_ = std::make_unique<eng::Game>(o);
        game_->settings().loadFile(o.contentDir / "settings.json");
        trace_ = std::make_unique<eng::Trace::Capture>(game_->trace());
        game_->loadSceneNow(game_->settings().getString("startScene"));
        run(2);
    }
    void stop() {
        trace_.reset();
        game_.reset();
    }

    eng::Game& game() { return *game_; }
    eng::Trace::Capture& trace() { return *trace_; }
    const std::string& scene() { return game_->activeSceneName(); }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) game_->tick(1.0f / 60);
    }
    // Runs until `done` holds, at most `seconds` of frames; whether it did.
    template <class F>
    bool runUntil(F done, float seconds) {
        for (int i = 0; i < int(seconds * 60) && !done(); ++i) run(1);
        return done();
    }

    eng::GameObject* find(const std::string& path) const { return game_->find(path); }
    bool shown(const std::string& path) const {
        auto* o = find(path);
        return o && o->activeInHierarchy();
    }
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
    eng::Vec2 centreOf(eng::GameObject& o) { return game_->system<eng::UiSystem>().screenRectOf(o).center(); }

    void push(eng::InputEvent::Kind kind, int finger, eng::Vec2 at = {}) {
        game_->system<eng::Input>().push({kind, finger, at, eng::Key::M});
    }
    void tap(eng::GameObject& o, int finger = 9) {
        push(eng::InputEvent::Kind::TouchDown, finger, centreOf(o));
        run(1);
        push(eng::InputEvent::Kind::TouchUp, finger);
        run(2);
    }
    void tap(const std::string& path) {
        auto* o = find(path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << path << " is not on screen in " << scene();
        tap(*o);
    }
    // A finger held at a world point (a touch pad), or on a widget.
    void hold(int finger, eng::Vec3 world) {
        push(eng::InputEvent::Kind::TouchDown, finger, eng::Camera::main(*game_)->worldToScreen(world).xy());
    }
    void holdOn(int finger, const std::string& path) { push(eng::InputEvent::Kind::TouchDown, finger, centreOf(*find(path))); }
    void lift(int finger) { push(eng::InputEvent::Kind::TouchUp, finger); }

    float masterVolume() {
        float db = 1;
        auto mixer = game_->assets().load<eng::AudioMixer>("sounds/GameMixer.mixer.json");
        game_->system<eng::Audio>().getFloat(*mixer, "MasterVolume", db);
        return db;
    }
    void capture(const std::string& name) {
        auto screens = std::filesystem::path(RG_BINARY_DIR) / "screens";
        std::filesystem::create_directories(screens);
        auto& renderer = game_->system<eng::Renderer>();
        std::string error;
        ASSERT_TRUE(renderer.hasTarget() || renderer.useOffscreen(1920, 1080, &error)) << error;
        renderer.setDrawing(false);
        renderer.drawFrame();
        ASSERT_TRUE(renderer.saveScreenshot((screens / (name + ".png")).string(), error)) << error;
    }

    rg::PlayerCashData cash() { return rg::SaveSystem::loadCashOrFirstRun(*game_); }
    rg::PlayerProgressData progress() { return rg::SaveSystem::loadProgressOrFirstRun(*game_); }
    const std::filesystem::path& dataDir() const { return data_; }

private:
    std::filesystem::path data_;
    std::unique_ptr<eng::Game> game_;
    std::unique_ptr<eng::Trace::Capture> trace_;
};

}  // namespace restest
