// The end panels, pause menus and pause button as content: every button is on screen from 4:3 to
// 21:9, bound to its panel, and each Persian panel is its English one mirrored.
#include <gtest/gtest.h>

#include "engine/render/Display.hpp"
#include "engine/ui/UiBinding.hpp"
#include "game/data/LevelWidgets.hpp"
#include "game/data/MenuWidgets.hpp"
#include "tests/results/ResultsScene.hpp"

namespace W = rg::widgets;

namespace {

using restest::EndingLevel;
using restest::Start;

// Three enemies keep the level from being won as soon as it starts, so no end panel opens by
// itself. The test turns each panel on and off by hand, which lets victory, defeat and pause be
// checked in one running level.
TEST(ResultsContent, PanelsFitEveryScreenAndThePersianOnesAreMirrored) {
    EndingLevel t(Start{.enemies = 3});
    struct Pair {
        const char* english;
        const char* persian;
        std::vector<const char*> buttons;
    } pairs[] = {{W::victory[0].root, W::victory[1].root, {"DoubleCoins", "Replay", "Levels", "Continue"}},
                 {W::defeat[0].root, W::defeat[1].root, {"DoubleCoins", "Retry", "Levels"}},
                 {W::pause[0].root, W::pause[1].root, {"Continue", "Restart", "Exit"}}};
    auto& ui = t.game().system<eng::UiSystem>();
    // The height stays at 1080 while the width gives the shape: 1440 is 4:3, 1920 is 16:9 and 2520
    // is 21:9.
    for (auto [w, h] : {std::pair{1440, 1080}, {1920, 1080}, {2520, 1080}}) {
        SCOPED_TRACE(w);
        ASSERT_TRUE(t.game().system<eng::Renderer>().useOffscreen(w, h));
        t.game().system<eng::Display>().setSize(w, h);
        // A frame has to run after the size changes, or the rectangles read below could still
        // belong to the previous screen.
        t.run(1);
        eng::Rect pause = ui.screenRectOf(*t.object(W::level::pauseButton));
        // Screen y grows upwards here, so the top is the large end: at 1440 by 1080 the button
        // must start at x 1224 or more and y 864 or more.
        EXPECT_GE(pause.min.x, float(w) * 0.85f);  // top right
        EXPECT_GE(pause.min.y, float(h) * 0.8f);
        EXPECT_LE(pause.max.x, float(w));
        EXPECT_LE(pause.max.y, float(h));
        for (const Pair& p : pairs) {
            // Both languages are active together so that their buttons are measured in the same
            // frame.
            for (const char* root : {p.english, p.persian}) t.object(root)->setActive(true);
            t.run(1);
            for (const char* b : p.buttons) {
                SCOPED_TRACE(std::string(p.english) + "/" + b);
                eng::GameObject* en = t.object(std::string(p.english) + "/Panel/" + b);
                eng::GameObject* fa = t.object(std::string(p.persian) + "/Panel/" + b);
                ASSERT_TRUE(en && fa);
                for (eng::GameObject* o : {en, fa}) {
                    eng::Rect r = ui.screenRectOf(*o);
                    EXPECT_GE(r.min.x, 0);
                    EXPECT_GE(r.min.y, 0);
                    EXPECT_LE(r.max.x, float(w));
                    EXPECT_LE(r.max.y, float(h));
                    auto& handlers = o->getComponent<eng::Button>()->onClick;
                    // Exactly one handler: none would leave the button dead, and two would run its
                    // action twice per press.
                    ASSERT_EQ(handlers.size(), 1u);
                    EXPECT_EQ(handlers[0].problem(), "");
                }
                eng::Rect a = ui.screenRectOf(*en), c = ui.screenRectOf(*fa);
                // Mirrored about the vertical middle, within a pixel: on a 1920 screen an English
                // centre at x 500 needs the Persian one at 1420, at the same height.
                EXPECT_NEAR(a.center().x, float(w) - c.center().x, 1.0f);
                EXPECT_NEAR(a.center().y, c.center().y, 1.0f);
            }
            std::string size = std::to_string(w);
            t.object(p.persian)->setActive(false);
            // Adding 7 to the pointer drops the first seven characters of the root's path from the
            // capture name, so a root must be at least that long.
            t.scene.capture(std::string("results_") + (p.english + 7) + "_" + size);
            t.object(p.english)->setActive(false);
            t.object(p.persian)->setActive(true);
            t.scene.capture(std::string("results_") + (p.persian + 7) + "_" + size);
            // Both go off again, or this pair would still be drawn in the captures of the next.
            for (const char* root : {p.english, p.persian}) t.object(root)->setActive(false);
        }
    }
}

}  // namespace
