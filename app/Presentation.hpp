#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.hpp"

namespace eng {
class Game;
}

namespace app {

// How a run is shown and fed: the window (or, headless, an offscreen target for the frames to
// capture), the platform's input events or a script or a replay, frame times, screenshots, and
// the recording of the run.
//
//   Presentation p(game, options, seed);
//   if (!p.open(error)) ...;
//   game.loadSceneNow(scene);
//   p.capture();                                  // a screenshot of frame 0, if asked
//   while (... && p.beginFrame()) { game.tick(p.frameTime()); p.endFrame(); }
//   p.finish();                                   // writes --record
//
// In a window, SIGHUP (the terminal closing) ends the run as closing the window does, so the
// window and the game are left as the player had them; SIGINT and SIGTERM do so through SDL.
class Presentation {
  public:
    Presentation(eng::Game& game, const AppOptions& options, uint64_t seed);
    ~Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    // The seed a replay must run with (read from the recording), before the world is made.
    static bool replaySeed(const AppOptions& options, std::optional<uint64_t>& seed, std::string& error);

    // Opens the window or the offscreen target and loads scripted or recorded input.
    bool open(std::string& error);
    // Frames a replay runs for when --frames is not given.
    std::optional<long> replayFrames() const;

    // Before a frame: pumps the window's events into the input. False once the window is closed.
    bool beginFrame();
    // The frame's time step: measured in a window, fixed headless, recorded in a replay.
    float frameTime();
    // After a frame: writes its screenshots and, in a window, draws and presents it when it would
    // show something else than the frame presented last (FrameSignature) or the window asks for it;
    // otherwise waits on the window's events until the next frame is due.
    void endFrame();
    // Whether the last endFrame drew and presented in the window, and when (the performance
    // counter) it handed the frame to SDL's present.
    bool presentedLastFrame() const;
    uint64_t lastPresentStart() const;
    // Writes the frame-0 screenshot (the scene as loaded), if one is asked for.
    void capture();
    // Writes the recording and says which screenshots the run ended before (unless it ended on a
    // failure said already). False when a screenshot or the recording could not be written.
    bool finish(bool sayMissedScreenshots = true);
    // False once a screenshot has failed (it is said as it fails).
    bool ok() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace app
