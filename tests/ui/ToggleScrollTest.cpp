/*
 * Runs toggles and scroll views in small scenes built from JSON, feeding them touches in screen
 * pixels and reading back the state they end in. Each test builds its own UiWorld, whose
 * constructor has already run a frame, so components can be looked up and touched at once. The
 * toggle's handlers are bound both from scene content and in code, and both must hear the same
 * values from the same taps. The scroll tests share scrollScene, and their expected numbers follow
 * from its sizes.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Toggle.hpp"
#include "tests/ui/UiWorld.hpp"

namespace {

using eng::Vec2;
using nlohmann::json;
using uitest::rect;
using uitest::UiClickProbe;

class ToggleListener : public eng::Behaviour {
  public:
    // Values in order of arrival, so a test can check both what was told and how often.
    std::vector<bool> seen;
    void changed(bool on) { seen.push_back(on); }
};

TEST(Toggle, ClickFlipsItAndTellsHandlersTheNewValue) {
    json scene = json::array(
        {{{"name", "Probe"}, {"components", {{{"type", "UiClickProbe"}}}}},
         {{"name", "Canvas"},
          {"components", {{{"type", "Canvas"}}}},
          {"children",
           {rect("Sound", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 80},
                 {{{"type", "Image"}},
                  {{"type", "Toggle"},
                   {"isOn", true},
                   {"graphic", "Canvas/Sound/Check"},
                   {"onValueChanged",
                    {{{"target", "Probe"}, {"component", "UiClickProbe"}, {"operation", "flag"}}}}}},
                 {rect("Check", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60}, {{{"type", "Image"}}})})}}}});
    uitest::UiWorld w(scene);
    auto* toggle = w.get<eng::Toggle>("Canvas/Sound");
    auto* check = w.get<eng::Image>("Canvas/Sound/Check");
    auto* probe = w.get<UiClickProbe>("Probe");
    auto* listener = w.find("Probe")->addComponent<ToggleListener>();
    toggle->valueChanged.add(listener, &ToggleListener::changed);
    EXPECT_TRUE(check->enabled());

    // Lands on the check mark, a child covering the toggle's middle; the toggle must still get the
    // click.
    w.tap({960, 540});
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(check->enabled());
    // (1060, 560) is inside the 300 by 80 toggle (x 810 to 1110, y 500 to 580) but clear of the 60
    // by 60 mark, which is hidden by now.
    w.tap({960 + 100, 540 + 20});
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(check->enabled());
    EXPECT_EQ(probe->flags, (std::vector<bool>{false, true}));
    EXPECT_EQ(listener->seen, (std::vector<bool>{false, true}));

    // Setting the same value, or setting without notice, tells nobody.
    toggle->setIsOn(true);
    // Skips the handlers but not the graphic: the mark goes off while the lists stay at two
    // entries.
    toggle->setIsOnWithoutNotify(false);
    EXPECT_FALSE(check->enabled());
    EXPECT_EQ(probe->flags.size(), 2u);
    // The toggle is off here, so a tap that got through would turn it on and add a third entry.
    toggle->interactable = false;
    w.tap({960, 540});
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(listener->seen.size(), 2u);
}

// A 1000-unit viewport over a 2500-unit row of cards (1500 units of travel), with arrow buttons
// bound to the view's operations.
json scrollScene(float start) {
    // Card i starts at i * 500 + 20 and is 460 wide, centred in its 500-unit slot: Card2 covers
    // 1020 to 1480.
    json cards = json::array();
    for (int i = 0; i < 5; ++i)
        cards.push_back(rect(
            "Card" + std::to_string(i), {0, 0.5f}, {0, 0.5f}, {float(i) * 500 + 20, 0}, {460, 180},
            {{{"type", "Image"}},
             {{"type", "Button"},
              {"onClick", {{{"target", "Probe"}, {"component", "UiClickProbe"}, {"operation", "hit"}}}}}}));
    // Anchored to the viewport's left edge with its pivot there too, so its local x runs from 0 at
    // the start to 1000 - 2500 = -1500 at the end.
    json content = {{"name", "Content"},
                    {"components",
                     {{{"type", "RectTransform"},
                       {"anchorMin", {0, 0}},
                       {"anchorMax", {0, 1}},
                       {"pivot", {0, 0.5}},
                       {"size", {2500, 0}}}}},
                    {"children", cards}};
    json list = rect("List", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 200},
                     {{{"type", "Image"}},
                      {{"type", "RectMask"}},
                      {{"type", "ScrollView"}, {"content", "Canvas/List/Content"}, {"startPosition", start}}},
                     {content});
    // Placed at -600 and 600, the arrows begin 550 units from the middle, outside the viewport's
    // half width of 500.
    auto arrow = [](const char* name, float x, const char* op) {
        return rect(
            name, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {100, 100},
            {{{"type", "Image"}},
             {{"type", "Button"},
              {"onClick", {{{"target", "Canvas/List"}, {"component", "ScrollView"}, {"operation", op}}}}}});
    };
    return json::array(
        {{{"name", "Probe"}, {"components", {{{"type", "UiClickProbe"}}}}},
         {{"name", "Canvas"},
          {"components", {{{"type", "Canvas"}}}},
          {"children", {list, arrow("Left", -600, "scrollToStart"), arrow("Right", 600, "scrollToEnd")}}}});
}

TEST(ScrollView, NormalizedPositionPlacesTheContent) {
    uitest::UiWorld w(scrollScene(0.2f));
    auto* view = w.get<eng::ScrollView>("Canvas/List");
    auto* content = w.find("Canvas/List/Content");
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.2f, 1e-5f);
    EXPECT_NEAR(content->localPosition().x, -300, 1e-3f);
    struct Case {
        float set, expectedX, reads;
    };
    // Values outside 0 to 1 are clamped: 7 acts as 1 and -1 as 0. No frame runs before the checks,
    // so the content must have moved when the setter returns.
    for (Case c :
         {Case{0, 0, 0}, Case{1, -1500, 1}, Case{0.5f, -750, 0.5f}, Case{7, -1500, 1}, Case{-1, 0, 0}}) {
        view->setHorizontalNormalizedPosition(c.set);
        EXPECT_NEAR(content->localPosition().x, c.expectedX, 1e-3f) << c.set;
        EXPECT_NEAR(view->horizontalNormalizedPosition(), c.reads, 1e-5f) << c.set;
    }
    // The last case left the view at 0, so this tap has the whole travel to cover.
    w.tap({960 + 600, 540});
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 1, 1e-5f);
    w.tap({960 - 600, 540});
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0, 1e-5f);
}

TEST(ScrollView, DraggingScrollsWithoutClickingAndStopsAtTheEnds) {
    uitest::UiWorld w(scrollScene(0), 1280, 720);  // two display pixels are three canvas units
    auto* view = w.get<eng::ScrollView>("Canvas/List");
    // Without inertia the view rests where the finger leaves it, which makes the position exact.
    view->inertia = false;
    auto* probe = w.get<UiClickProbe>("Probe");
    Vec2 start{500, 360};
    w.down(start);
    // 200 pixels in all, so 300 canvas units: a fifth of the travel.
    for (int i = 1; i <= 10; ++i) w.move(start - Vec2{float(i) * 20, 0});
    w.up();
    EXPECT_EQ(probe->hits, 0);  // the card under the finger was dragged, not clicked
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 300.f / 1500, 1e-4f);

    w.down(start);
    // 3000 units, far more than the 1200 left, so the view must stop at its end.
    w.move(start - Vec2{2000, 0});
    w.up();
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 1, 1e-5f);
    w.down(start);
    w.move(start + Vec2{4, 0});  // under the drag threshold: still a tap
    w.up();
    EXPECT_EQ(probe->hits, 1);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 1, 1e-5f);
    // Touches outside the viewport's clip never reach the cards hidden there.
    view->setHorizontalNormalizedPosition(0);
    // 675 units from the middle, which is also past the right arrow's outer edge at 650.
    w.tap({640 + 450, 360});  // over the clipped third card, outside the view
    EXPECT_EQ(probe->hits, 1);
}

TEST(ScrollView, AFlickCoastsAndSlowsDown) {
    uitest::UiWorld w(scrollScene(0));
    auto* view = w.get<eng::ScrollView>("Canvas/List");
    Vec2 start{960, 540};
    w.down(start);
    w.move(start - Vec2{40, 0});
    w.move(start - Vec2{80, 0});
    // Pushed by hand because up() runs two frames, and the position is wanted after the first.
    w.game->system<eng::Input>().push({eng::InputEvent::Kind::TouchUp, 0, {}, eng::Key::M});
    w.frame();
    float released = view->horizontalNormalizedPosition();
    // Content moving left has a negative x velocity, while the normalized position grows.
    EXPECT_LT(view->velocity().x, 0);
    for (int i = 0; i < 30; ++i) w.frame();
    float later = view->horizontalNormalizedPosition();
    EXPECT_GT(later, released);
    // Ten seconds: the speed must reach exactly zero, not just fade towards it.
    for (int i = 0; i < 600; ++i) w.frame();
    EXPECT_EQ(view->velocity(), (Vec2{0, 0}));
    EXPECT_LE(view->horizontalNormalizedPosition(), 1);
}

}  // namespace
