#pragma once
#include <functional>

namespace app {

// Runs the game's frames: `frame` until it returns false, then `finish`, whose result is the run's
// exit code. On a desktop this is a plain loop. In a browser the page drives the frames (one per
// display refresh, or as many as fit in a slice of time for a headless run) and the runtime ends
// with finish's code once the run is over; the call then never returns, so everything the frames
// use must be owned by the two functions.
int runFrames(std::function<bool()> frame, std::function<int()> finish, bool headless);

}  // namespace app
