#include "app/FrameLoop.hpp"

#include <emscripten.h>

#include <cstdio>
#include <memory>

#include "engine/core/ContentError.hpp"

namespace app {

namespace {

// Node.js runs a headless game as a plain loop; a page asks for its timer loop (60 a second, which
// the browser's virtual time drives in tests) instead of requestAnimationFrame.
// clang-format off
EM_JS(int, rgWebInNode, (), { return ENVIRONMENT_IS_NODE ? 1 : 0; });
EM_JS(int, rgWebTimerLoop, (), { return Module['roadgunTimerLoop'] ? 1 : 0; });
// clang-format on

struct Loop {
    std::function<bool()> frame;
    std::function<int()> finish;
    bool headless = false;
};

void end(int code) {
    emscripten_cancel_main_loop();
    std::fflush(stdout);
    std::fflush(stderr);
    emscripten_force_exit(code);
}

void step(void* arg) {
    Loop& loop = *static_cast<Loop*>(arg);
    try {
        // A headless run plays as fast as it can, handing the page back every few milliseconds so
        // that it still draws its console and answers.
        const double until = emscripten_get_now() + (loop.headless ? 12.0 : 0.0);
        do {
            if (!loop.frame()) return end(loop.finish());
        } while (emscripten_get_now() < until);
    } catch (const eng::ContentError& e) {
        std::fprintf(stderr, "roadgun: content error: %s\n", e.what());
        end(1);
    }
}

}  // namespace

int runFrames(std::function<bool()> frame, std::function<int()> finish, bool headless) {
    if (rgWebInNode()) {
        while (frame()) {
        }
        return finish();
    }
    // Owned by the page's loop from here on: this call unwinds and never returns.
    auto* loop = new Loop{std::move(frame), std::move(finish), headless};
    emscripten_set_main_loop_arg(step, loop, rgWebTimerLoop() ? 60 : 0, 1);
    return 0;
}

}  // namespace app
