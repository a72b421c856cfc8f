/*
 * A plain blocking loop: finish runs once, after frame's first false.
 */
#include "app/FrameLoop.hpp"

namespace app {

int runFrames(std::function<bool()> frame, std::function<int()> finish, bool) {
    while (frame()) {
    }
    return finish();
}

}  // namespace app
