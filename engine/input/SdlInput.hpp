#pragma once
#include <SDL2/SDL_events.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/InputEvent.hpp"

namespace eng {

// Turns SDL's mouse, finger and key events into raw input events in screen pixels (bottom-left
// origin, the renderer's output size). Finger ids become small numbers, lowest free first.
class SdlInput {
  public:
    // windowSize: the window in SDL's window coordinates; outputSize: the drawable in pixels.
    std::optional<InputEvent> translate(const SDL_Event& e, Vec2 windowSize, Vec2 outputSize);

  private:
    int fingerSlot(int64_t touchId, int64_t fingerId, bool allocate);
    void freeSlot(int slot);
    struct Finger {
        int64_t touchId, fingerId;
        int slot;
    };
    std::vector<Finger> fingers_;
    bool mouseDown_ = false;
};

}  // namespace eng
