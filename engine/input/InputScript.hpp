#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.hpp"

namespace eng {

// Input by frame number (1 = the first frame), from a JSON file. The same format serves scripted
// input (--input), where shorthands like taps and drags expand to raw events, and recordings
// (--record / --replay), which add the world's seed and every frame's time so a replay is exact.
//
//   { "seed": 7, "frameTimes": [0.016, ...], "screens": [[1, 1280, 720], [300, 1920, 1080]],
//     "events": [ {"frame": 3, "touch": "down", "id": 0, "at": [960, 540]},
//                 {"frame": 5, "touch": "move", "id": 0, "at": [900, 540]},
//                 {"frame": 6, "touch": "up", "id": 0},
//                 {"frame": 9, "key": "down", "name": "M"}, {"frame": 10, "key": "up", "name": "M"},
//                 {"frame": 20, "tap": [100, 200]}, {"frame": 30, "press": "RightArrow"},
//                 {"frame": 40, "drag": {"from": [900, 500], "to": [500, 500], "frames": 10}},
//                 {"frame": 50, "focus": "lost"}, {"frame": 90, "focus": "gained"},
//                 {"frame": 60, "pad": "added", "id": 0}, {"frame": 61, "pad": "down", "button":
//                 "RightTrigger"},
//                 {"frame": 70, "pad": "up", "button": "RightTrigger"}, {"frame": 80, "padPress": "A"},
//                 {"frame": 99, "pad": "removed", "id": 0} ] }
//
// Pad buttons: A B X Y Back Start LeftShoulder RightShoulder DpadUp DpadDown DpadLeft DpadRight
// LeftTrigger RightTrigger (a trigger is down past half-way). Keys: M A S D W J P 1 to 6 Tab
// Space Return Escape and the four arrows (LeftArrow ...).
//
// Positions are screen pixels from the bottom left. A recording also keeps the screen's size in
// pixels from the frame it took effect, since the game's swipes and taps are measured in pixels.
class InputScript {
  public:
    struct Entry {
        uint64_t frame = 0;
        InputEvent event;
        bool operator==(const Entry&) const = default;
    };

    std::optional<uint64_t> seed;
    std::vector<float> frameTimes;  // seconds per frame, index 0 = frame 1; empty for scripts
    std::vector<Entry> events;      // in frame order, same-frame events in file order
    struct Screen {
        uint64_t frame = 0;
        int width = 0, height = 0;
        bool operator==(const Screen&) const = default;
    };
    std::vector<Screen> screens;  // in frame order

    // The longest run a script or a recording holds: a day of play at 60 frames a second. A replay
    // runs to its last frame, so a frame number past this would keep it running for years.
    static constexpr uint64_t kMaxFrame = 24ull * 60 * 60 * 60;
    // A recording of that day (a frame time a frame, and events) fits in this.
    static constexpr size_t kMaxFileBytes = size_t(256) << 20;

    // Throw ContentError naming the file and the entry on malformed input, or the file when it is
    // not a regular file, cannot be read or is larger than kMaxFileBytes.
    static InputScript parse(const std::string& text, const std::string& name);
    static InputScript load(const std::filesystem::path& file);
    std::string toJson() const;  // raw events only; parse(toJson()) == *this
    // Throws ContentError naming the file and the reason when it cannot be written to its end.
    void save(const std::filesystem::path& file) const;

    void add(uint64_t frame, const InputEvent& e);
    // Adds the events of one frame to `out`, in order (the caller keeps the list's capacity).
    void appendEventsAt(uint64_t frame, std::vector<InputEvent>& out) const;
    uint64_t lastFrame() const;
    // The screen size in effect at a frame, if the script says.
    const Screen* screenAt(uint64_t frame) const;

    bool operator==(const InputScript&) const = default;
};

}  // namespace eng
