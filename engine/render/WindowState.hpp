#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Rect.hpp"

namespace eng {

// Where the desktop window was when the player last left it: its windowed size and position and
// whether it was full screen. Kept in "window.json" beside the saves (the save files themselves
// are the phone game's and keep their format), read and written by the app with the saves' own
// rules. A missing, unreadable or nonsensical file is no window state: the game opens its default
// window.
struct WindowState {
    static constexpr const char* kFileName = "window.json";
    static constexpr int kMinWidth = 320, kMinHeight = 180, kMaxSide = 16384;

    // What the window manager puts around the client area (title bar, borders), in pixels.
    struct Frame {
        int top = 0, left = 0, bottom = 0, right = 0;
        bool operator==(const Frame&) const = default;
    };

    int width = 1280, height = 720;  // the client area, where the game draws
    // The frame's top-left corner in desktop coordinates (none: centred). The frame's, not the
    // client area's: a window manager places a new window by its frame, so a client position
    // saved and asked for again would move the window down by the title bar at every start.
    std::optional<int> x, y;
    bool fullscreen = false;

    // window.json's text and back; nothing for a text that is not a window state.
    static std::optional<WindowState> parse(std::string_view text);
    std::string text() const;

    // The frame's corner of a window whose client area has its corner at (clientX, clientY), as
    // SDL reports it; and the other way round, for SDL's moves, which take the client area's.
    static std::pair<int, int> frameCorner(int clientX, int clientY, const Frame& frame) {
        return {clientX - frame.left, clientY - frame.top};
    }
    static std::pair<int, int> clientCorner(int x, int y, const Frame& frame) {
        return {x + frame.left, y + frame.top};
    }

    // The state made to fit the desktop: the whole window, frame included, on one display (the one
    // it overlaps most), its size and position together: a window larger than that display is made
    // smaller, one that hangs over an edge is moved in. A window on no display at all (a monitor
    // unplugged since) is centred. `displays`: the usable bounds of each display, top-left origin.
    WindowState fitted(const std::vector<Rect>& displays, const Frame& frame) const;
    WindowState fitted(const std::vector<Rect>& displays) const { return fitted(displays, Frame{}); }

    bool operator==(const WindowState&) const = default;
};

}  // namespace eng
