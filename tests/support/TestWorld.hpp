#pragma once
// The one world every scene test plays in: a game on the build's content with its saves in a fresh
// temporary directory of its own (tests run side by side in separate processes), the real frame at
// 60 a second, a player's touches, keys and pad buttons, the trace, and captures of the screen.
// The harnesses of each folder are short presets of it.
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

namespace rgtest {

// The running test as "Suite.Name" ('/' of parameterised names made '_'); "bench" outside a test.
std::string currentTestName();

// A fresh, empty directory under the system's temporary one, named after the test and unique to
// this process and this directory; removed with everything in it when it goes.
class DataDir {
  public:
    explicit DataDir(const std::string& name = currentTestName());
    ~DataDir();
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Empties it: a game started there next is a first run.
    void wipe();

  private:
    std::filesystem::path path_;
};

// How a world starts. Every step is optional; they run in this order.
struct WorldSetup {
    std::string name = currentTestName();  // names the data directory
    uint64_t seed = 1;
    int width = eng::Display::kReferenceWidth;  // the display (and so every capture) size
    int height = eng::Display::kReferenceHeight;
    bool appSettings = false;                 // content/settings.json first, as the app reads it
    bool traced = false;                      // the trace captured from before anything else runs
    std::function<void(eng::Game&)> prepare;  // on the fresh world before the scene loads
    std::string scene;                        // loaded then ("": none, the test builds its own)
    int settle = 0;                           // frames run once it has loaded
    bool startNow = true;                     // false: nothing runs until start()
};

class TestWorld {
  public:
    // A touch's lift is seen over two frames: the one it ends in (clicks land) and the one it is
    // gone in. Every tap, swipe and held touch runs both.
    static constexpr int kFramesAfterLift = 2;
    static constexpr float kFrame = 1.0f / 60;

    explicit TestWorld(WorldSetup setup = {});
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // A new game on these saves, as the player quitting and starting again (the old one stops).
    void start();
    void stop();
    // Stops the game and empties the saves: the next start is a first run.
    void wipe();
    bool running() const { return game_ != nullptr; }

    eng::Game& game() { return *game_; }
    const eng::Game& game() const { return *game_; }
    // The game's owner, for fixtures that keep it as a member of their own.
    std::unique_ptr<eng::Game>& gameSlot() { return game_; }
    const std::filesystem::path& dataDir() const { return data_.path(); }
    // The events since the game started. A world set up untraced fails the test here and is traced
    // from now on.
    eng::Trace::Capture& trace();
    eng::Trace::Capture* tracePointer() { return trace_.get(); }  // null when untraced

    // Frames of the real frame loop.
    void run(int frames);
    // Runs until `done` holds, at most `seconds` of frames; whether it held.
    template <class Done>
    bool runUntil(Done done, float seconds) {
        for (int i = 0; i < int(seconds * 60) && !done(); ++i) run(1);
        return done();
    }

    // An object of the scene by its path from a root object ("Canvas/Page1/Grid/Level01").
    eng::GameObject* find(const std::string& path) const { return game_->find(path); }
    bool shown(const std::string& path) const;
    // Where a widget shows, and where a world point shows through the main camera (screen pixels).
    eng::Vec2 centreOf(const eng::GameObject& widget) const;
    eng::Vec2 centreOf(const std::string& path) const;  // a failure when it is missing
    eng::Vec2 screenOf(eng::Vec3 world) const;

    // Raw events, applied at the next frame's start.
    void push(const eng::InputEvent& e) { game_->system<eng::Input>().push(e); }
    void touch(eng::InputEvent::Kind kind, int finger, eng::Vec2 at = {});
    void keyEvent(eng::InputEvent::Kind kind, eng::Key key);
    void padEvent(eng::InputEvent::Kind kind, eng::PadButton button, int pad = 0);

    // A player's gestures, each with its frames: a finger goes down (a frame), moves (a frame each),
    // lifts (the lift's frames).
    void fingerDown(eng::Vec2 at, int finger = 0);
    void fingerMove(eng::Vec2 at, int finger = 0);
    void fingerUp(int finger = 0);
    void tap(eng::Vec2 at, int finger = 0);
    // Down for `frames` frames, then lifted.
    void hold(eng::Vec2 at, int frames, int finger = 0);
    // A drag from `from` by `dx` screen pixels in `steps` moves, then the lift.
    void swipe(eng::Vec2 from, float dx, int steps = 10, int finger = 0);
    // A key or pad button down for a frame, then up for one.
    void press(eng::Key key);
    void press(eng::PadButton button, int pad = 0);

    // Gives the world an offscreen target at the display's size (text is measured as drawn), drawn
    // only by captures so the frames between stay fast. A target it has is kept.
    void useOffscreen();
    // Renders this frame to build/<preset>/screens/<name>.png at the display's size; frames between
    // captures are not drawn. Fails when the picture is not the display's size or nearly empty.
    void capture(const std::string& name);

  private:
    WorldSetup setup_;
    DataDir data_;
    std::unique_ptr<eng::Game> game_;
    std::unique_ptr<eng::Trace::Capture> trace_;
};

}  // namespace rgtest
