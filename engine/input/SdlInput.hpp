#pragma once
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/InputEvent.hpp"

namespace eng {

// Turns SDL's mouse, finger and key events into raw input events in screen pixels (bottom-left
// origin, the renderer's output size). Finger ids become small numbers, lowest free first. Gamepads
// come through SDL's game-controller layer (the game-controller subsystem must be up): each is
// opened when SDL reports it and numbered by its instance id.
class SdlInput {
  public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;
    // windowSize: the window in SDL's window coordinates; outputSize: the drawable in pixels.
    // Before the game-controller subsystem goes down.
    void closePads();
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
    struct Pad {
        int id;
        SDL_GameController* controller;
        bool leftTrigger, rightTrigger;
    };
    std::vector<Pad> pads_;
};

}  // namespace eng
