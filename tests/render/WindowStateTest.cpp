#include <gtest/gtest.h>

#include "engine/render/WindowState.hpp"

namespace {

using eng::Rect;
using eng::WindowState;
using Frame = WindowState::Frame;

TEST(WindowState, TextReadsBack) {
    WindowState s;
    s.width = 1600;
    s.height = 900;
    s.x = -1200;  // on a display left of the main one
    s.y = 40;
    s.fullscreen = true;
    EXPECT_EQ(WindowState::parse(s.text()), s);
    WindowState centred;
    EXPECT_EQ(WindowState::parse(centred.text()), centred);
}

// A file the game cannot trust is no state at all, so the window opens as on the first run.
TEST(WindowState, NonsensicalTextsAreNoState) {
    for (const char* text : {"", "{", "[]", R"({"width": 1280})", R"({"width": 0, "height": 720})",
                             R"({"width": 1280.5, "height": 720})", R"({"width": 99999, "height": 720})",
                             R"({"width": "1280", "height": 720})"})
        EXPECT_FALSE(WindowState::parse(text)) << text;
    auto s = WindowState::parse(R"({"width": 1280, "height": 720, "x": 10, "fullscreen": "yes"})");
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->x);  // half a position is none
    EXPECT_FALSE(s->fullscreen);
}

// A window manager places a new window by its frame's corner and SDL reports the client area's:
// what is saved is the frame's corner, so start after start the window stays where the player left
// it. Saving the client area's corner (the old way) moved it by the frame at every start.
TEST(WindowState, TheFramesCornerIsSavedSoStartsKeepThePosition) {
    for (Frame f : {Frame{22, 1, 5, 1}, Frame{}, Frame{30, 8, 8, 8}}) {
        SCOPED_TRACE(testing::Message() << "frame " << f.top << "/" << f.left);
        int x = 103, y = 100;
        for (int start = 0; start < 10; ++start) {
            // The window manager puts the frame at what was asked; the client area is inside it.
            auto [clientX, clientY] = WindowState::clientCorner(x, y, f);
            std::tie(x, y) = WindowState::frameCorner(clientX, clientY, f);
        }
        EXPECT_EQ(x, 103);
        EXPECT_EQ(y, 100);
        const int creep = 100 + 10 * f.top;  // the client corner saved ten times
        int oldY = 100;
        for (int start = 0; start < 10; ++start) oldY = WindowState::clientCorner(0, oldY, f).second;
        EXPECT_EQ(oldY, creep);
    }
}

// The whole window, frame included, on the display it is on most: size and position together.
// A window remembered on a monitor that is gone comes back centred.
TEST(WindowState, FittedWholeOntoItsDisplay) {
    const std::vector<Rect> one{{{0, 0}, {1920, 1080}}};
    const std::vector<Rect> two{{{0, 0}, {1920, 1080}}, {{-1280, 0}, {0, 1024}}};
    const std::vector<Rect> wide{{{0, 0}, {2560, 1440}}};
    const Frame none{}, framed{22, 1, 5, 1};
    struct Case {
        const char* name;
        std::optional<int> x, y;
        int w, h;
        const std::vector<Rect>* displays;
        Frame frame;
        std::optional<int> fitX, fitY;
        int fitW, fitH;
    };
    const Case cases[] = {
        {"on the display", 100, 100, 1280, 720, &one, framed, 100, 100, 1280, 720},
        {"monitor gone", -1500, 50, 1280, 720, &one, none, std::nullopt, std::nullopt, 1280, 720},
        {"on the left monitor", -1250, 50, 1200, 720, &two, none, -1250, 50, 1200, 720},
        {"hangs over the left monitor's edge", -1250, 50, 1280, 720, &two, none, -1280, 50, 1280, 720},
        {"hangs off the right", 1900, 100, 1280, 720, &one, none, 640, 100, 1280, 720},
        {"hangs off the bottom", 100, 1075, 1280, 720, &one, framed, 100, 1080 - 720 - 27, 1280, 720},
        {"larger than the display", 0, 0, 4000, 3000, &one, framed, 0, 0, 1918, 1053},
        {"--size 2520x1080 at x 103", 103, 100, 2520, 1080, &wide, framed, 38, 100, 2520, 1080},
        {"--size 2520x1080 at x 103, frame unknown", 103, 100, 2520, 1080, &wide, none, 40, 100, 2520, 1080},
        {"centred and too large", std::nullopt, std::nullopt, 4000, 3000, &wide, framed, std::nullopt,
         std::nullopt, 2558, 1413},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowState s;
        s.x = c.x;
        s.y = c.y;
        s.width = c.w;
        s.height = c.h;
        WindowState f = s.fitted(*c.displays, c.frame);
        EXPECT_EQ(f.x, c.fitX);
        EXPECT_EQ(f.y, c.fitY);
        EXPECT_EQ(f.width, c.fitW);
        EXPECT_EQ(f.height, c.fitH);
        // Fitting what fits changes nothing.
        EXPECT_EQ(f.fitted(*c.displays, c.frame), f);
    }
}

}  // namespace
