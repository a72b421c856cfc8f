#pragma once
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/anim/Rect.hpp"

namespace eng {

// Where the desktop window was when the player last left it: its windowed size and position and
// whether it was full screen. Kept in "window.json" beside the saves (the save files themselves
// are the phone game's and keep their format). A missing, unreadable or nonsensical file is no
// window state: the game opens its default window.
struct WindowState {
    static constexpr const char* kFileName = "window.json";
    static constexpr int kMinWidth = 320, kMinHeight = 180, kMaxSide = 16384;

    int width = 1280, height = 720;
    std::optional<int> x, y;  // top-left in desktop coordinates; none: centred
    bool fullscreen = false;

    static std::optional<WindowState> load(const std::filesystem::path& dataDir);
    // Written whole to a temporary file and renamed over the old one, so a crash never leaves half.
    bool save(const std::filesystem::path& dataDir) const;

    // The state made to fit the desktop: a window no larger than the largest display and a
    // position that leaves its title bar on one of them (a monitor unplugged since, a resolution
    // lowered); else centred. `displays`: the usable bounds of each display, top-left origin.
    WindowState fitted(const std::vector<Rect>& displays) const;

    bool operator==(const WindowState&) const = default;
};

}  // namespace eng
