#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/WindowState.hpp"

namespace {

using eng::Rect;
using eng::WindowState;

struct Dir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("rg-window-" + std::to_string(::getpid()));
    Dir() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Dir() { std::filesystem::remove_all(path); }
    void write(const std::string& text) { std::ofstream(path / WindowState::kFileName) << text; }
};

TEST(WindowState, SavedStateReadsBackAndLeavesTheSaveFilesAlone) {
    Dir d;
    WindowState s;
    s.width = 1600;
    s.height = 900;
    s.x = -1200;  // on a display left of the main one
    s.y = 40;
    s.fullscreen = true;
    ASSERT_TRUE(s.save(d.path));
    EXPECT_EQ(WindowState::load(d.path), s);
    // Only the one file: nothing else appears beside the saves.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(d.path)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

// A file the game cannot trust is no state at all, so the window opens as on the first run.
TEST(WindowState, UnreadableOrNonsensicalFilesAreIgnored) {
    Dir d;
    EXPECT_FALSE(WindowState::load(d.path));
    for (const char* text : {"", "{", "[]", R"({"width": 1280})", R"({"width": 0, "height": 720})",
                             R"({"width": 1280.5, "height": 720})", R"({"width": 99999, "height": 720})",
                             R"({"width": "1280", "height": 720})"}) {
        d.write(text);
        EXPECT_FALSE(WindowState::load(d.path)) << text;
    }
    d.write(R"({"width": 1280, "height": 720, "x": 10, "fullscreen": "yes"})");
    auto s = WindowState::load(d.path);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->x);  // half a position is none
    EXPECT_FALSE(s->fullscreen);
}

// A window remembered on a monitor that is gone, or larger than the desktop now is, comes back
// where the player can reach it.
TEST(WindowState, FittedToTheDisplaysThereAreNow) {
    const std::vector<Rect> one{{{0, 0}, {1920, 1080}}};
    const std::vector<Rect> two{{{0, 0}, {1920, 1080}}, {{-1280, 0}, {0, 1024}}};
    struct Case {
        int x, y, w, h;
        const std::vector<Rect>* displays;
        bool placed;
        int fitW, fitH;
    };
    for (Case c : {Case{100, 100, 1280, 720, &one, true, 1280, 720}, Case{-1250, 50, 1280, 720, &one, false, 1280, 720},
                   Case{-1250, 50, 1280, 720, &two, true, 1280, 720}, Case{1900, 100, 1280, 720, &one, false, 1280, 720},
                   Case{100, 1075, 1280, 720, &one, false, 1280, 720}, Case{0, 0, 4000, 3000, &one, true, 1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        WindowState s;
        s.x = c.x;
        s.y = c.y;
        s.width = c.w;
        s.height = c.h;
        WindowState f = s.fitted(*c.displays);
        EXPECT_EQ(f.x.has_value(), c.placed);
        EXPECT_EQ(f.width, c.fitW);
        EXPECT_EQ(f.height, c.fitH);
    }
}

}  // namespace
