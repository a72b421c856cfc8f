#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/ContentError.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiSystem.hpp"
#include "tests/ui/UiWorld.hpp"

namespace {

using eng::Vec2;
using nlohmann::json;
using uitest::rect;
using uitest::UiClickProbe;

// The image gives a button an area that catches the finger; a text would let the touch through.
json image(const char* colour = "#ffffff") {
    return {{"type", "Image"}, {"color", colour}};
}
// The binding is by name: the target object, a component on it, and an operation of that
// component, all resolved when the scene loads.
json button(const char* target = "Probe", bool interactable = true) {
    return {{"type", "Button"},
            {"interactable", interactable},
            {"onClick", {{{"target", target}, {"component", "UiClickProbe"}, {"operation", "hit"}}}}};
}

// Two overlapping buttons A and B (B drawn later, so on top); the probe counts A's clicks, probe B
// B's.
json twoButtons() {
    // With the canvas centre at (960, 540), A covers x 760 to 1160 and B, shifted by 300, covers
    // 1060 to 1460. They share 1060 to 1160, and both cover y 440 to 640.
    json canvas = {
        {"name", "Canvas"},
        {"components", {{{"type", "Canvas"}}}},
        {"children",
         {rect("A", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}, {image(), button("Probe")},
               {rect("Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200},
                     {{{"type", "Text"}, {"text", "A"}}})}),
          rect("B", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 0}, {400, 200}, {image(), button("ProbeB")})}}};
    // The canvas must stay third: a test below changes its sorting order through scene[2].
    return json::array({{{"name", "Probe"}, {"components", {{{"type", "UiClickProbe"}}}}},
                        {{"name", "ProbeB"}, {"components", {{{"type", "UiClickProbe"}}}}},
                        canvas});
}

// Each test gets its own fixture, so counts start at zero. `w` has to be declared first, because
// the pointers after it are looked up in it during initialisation.
struct Buttons : ::testing::Test {
    uitest::UiWorld w{twoButtons()};
    UiClickProbe* a = w.get<UiClickProbe>("Probe");
    UiClickProbe* b = w.get<UiClickProbe>("ProbeB");
    eng::Button* buttonA = w.get<eng::Button>("Canvas/A");
    eng::Button* buttonB = w.get<eng::Button>("Canvas/B");
    const Vec2 onlyA{800, 540}, overlap{1100, 540}, onlyB{1300, 540}, nowhere{100, 100};
};

// Records its calls in a vector it does not own. `log` must be set before the first click and the
// vector must last until the final one, as onClick() uses it unchecked.
class CodeHandler : public eng::Behaviour {
  public:
    std::vector<std::string>* log = nullptr;
    void onClick() { log->push_back("code"); }
};

TEST_F(Buttons, ATapClicksTheBoundHandlersOnce) {
    w.tap(onlyA);
    EXPECT_EQ(a->hits, 1);
    EXPECT_EQ(b->hits, 0);
    // A tap on the label (a text, which catches nothing) reaches the button under it.
    w.tap({960, 540});
    // (960, 540) is the centre of A and of its label, and left of B's edge at 1060, so only A can
    // be hit.
    EXPECT_EQ(a->hits, 2);
    w.tap(nowhere);
    EXPECT_EQ(a->hits + b->hits, 2);

    // Code handlers run after the bound ones.
    std::vector<std::string> order;
    auto* h = w.find("Probe")->addComponent<CodeHandler>();
    h->log = &order;
    buttonA->clicked.add(h, &CodeHandler::onClick);
    w.tap(onlyA);
    EXPECT_EQ(a->hits, 3);
    EXPECT_EQ(order, std::vector<std::string>{"code"});
}

TEST_F(Buttons, TheTopmostWidgetTakesTheTouch) {
    w.tap(overlap);
    EXPECT_EQ(a->hits, 0);
    EXPECT_EQ(b->hits, 1);
    // A disabled button on top still blocks the one below: the finger is on it.
    buttonB->interactable = false;
    w.tap(overlap);
    // The sum is still the 1 from B's earlier click: neither button gained one.
    EXPECT_EQ(a->hits + b->hits, 1);
    // Once hidden, it no longer does.
    w.find("Canvas/B")->setActive(false);
    w.tap(overlap);
    EXPECT_EQ(a->hits, 1);
}

TEST_F(Buttons, ClicksNeedAnInteractableButtonAndAReleaseOnIt) {
    buttonA->interactable = false;
    w.tap(onlyA);
    EXPECT_EQ(a->hits, 0);
    buttonA->interactable = true;

    // Pressed, then disabled before the release (stock ran out): no click.
    w.down(onlyA);
    EXPECT_TRUE(buttonA->isPressed());
    buttonA->interactable = false;
    // The release must clear the pressed state even though the button can no longer be clicked, or
    // it would stay pressed once enabled again.
    w.up();
    EXPECT_EQ(a->hits, 0);
    EXPECT_FALSE(buttonA->isPressed());
    buttonA->interactable = true;

    // Slid off before lifting, or slid on from elsewhere: no click.
    w.down(onlyA);
    w.move(nowhere);
    w.up();
    w.down(nowhere);
    w.move(onlyA);
    w.up();
    // One check covers both slides, since either of them clicking would raise the count above
    // zero.
    EXPECT_EQ(a->hits, 0);

    // Two fingers on one button: it stays pressed until both lift, and each release is a click.
    w.down(onlyA, 0);
    // The second finger lands at (820, 540), still on A alone. Fingers are told apart by their
    // number, so up(0) leaves finger 1 holding the button.
    w.down(onlyA + Vec2{20, 0}, 1);
    w.up(0);
    EXPECT_TRUE(buttonA->isPressed());
    w.up(1);
    EXPECT_FALSE(buttonA->isPressed());
    EXPECT_EQ(a->hits, 2);
}

// A widget that moved while the finger was down (a list jumped under it) takes no touch; a jitter
// of a few pixels is no move.
TEST_F(Buttons, AButtonThatMovedUnderTheFingerDoesNotTakeItsTouch) {
    eng::GameObject* objectA = w.find("Canvas/A");
    const Vec2 onA{1000, 540};  // A's right part, where it stays under the finger as it moves left
    struct Case {
        float moveBy;
        int clicks;
    };
    // A is 400 by 200: a quarter of its height is the most it may move.
    for (Case c : {Case{-150, 0}, Case{-60, 0}, Case{-30, 1}, Case{0, 1}}) {
        SCOPED_TRACE(c.moveBy);
        objectA->setLocalPosition({0, 0, 0});
        const int before = a->hits;
        w.down(onA);
        objectA->setLocalPosition({c.moveBy, 0, 0});
        w.up();
        EXPECT_EQ(a->hits - before, c.clicks);
    }
}

// What a click handler holds (a purchase) ignores touches for the time asked, in unscaled time:
// the button clicked and what the click put where it was; other widgets, keys and code still work.
TEST_F(Buttons, AHoldAfterAClickKeepsTouchesOffItsButtonAndWhatTheClickPutThere) {
    class Buyer : public eng::Behaviour {
      public:
        eng::GameObject* b = nullptr;
        void onClick() {
            game().system<eng::UiSystem>().holdAfterClick(0.5f);
            b->setLocalPosition({0, 0, 0});  // B now lies where A is, on top of it
        }
    };
    auto* buyer = w.find("Probe")->addComponent<Buyer>();
    buyer->b = w.find("Canvas/B");
    buttonA->clicked.add(buyer, &Buyer::onClick);
    auto& ui = w.game->system<eng::UiSystem>();
    ui.holdAfterClick(0.5f);  // outside a click: nothing
    w.tap(onlyA);
    EXPECT_EQ(a->hits, 1);
    w.game->time().timeScale = 0;  // a paused world's clock is not the hold's
    w.tap(onlyA);                  // B, moved over A by the click
    for (int i = 0; i < 10; ++i) w.frame();
    w.tap(onlyA);
    EXPECT_EQ(a->hits + b->hits, 1);
    buttonB->onPointerClick();  // a key's press is its own
    EXPECT_EQ(b->hits, 1);
    for (int i = 0; i < 20; ++i) w.frame();  // past half a second since the click
    w.tap(onlyA);
    EXPECT_EQ(b->hits, 2);
    EXPECT_EQ(a->hits, 1);
}

TEST_F(Buttons, AHigherCanvasIsAboveALowerOne) {
    json scene = twoButtons();
    scene.push_back(
        {{"name", "Overlay"},
         {"components", {{{"type", "Canvas"}, {"sortingOrder", 5}}}},
         {"children",
          {rect("Cover", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {2000, 2000}, {image("#00000080")})}}});
    // The cover is half transparent but still catches touches, so the order decides: 6 is above
    // its 5 and the tap reaches A, while 0 further down is below it and the tap is blocked.
    scene[2]["components"][0]["sortingOrder"] = 6;  // the buttons' canvas, now on top again
    uitest::UiWorld top(scene);
    top.tap(onlyA);
    EXPECT_EQ(top.get<UiClickProbe>("Probe")->hits, 1);
    scene[2]["components"][0]["sortingOrder"] = 0;
    uitest::UiWorld below(scene);
    below.tap(onlyA);
    EXPECT_EQ(below.get<UiClickProbe>("Probe")->hits, 0);
}

TEST(ButtonContent, BindingsToMissingHandlersAreContentErrors) {
    struct Case {
        json binding;
        const char* message;
    };
    const Case cases[] = {
        {{{"target", "Probe"}, {"component", "UiClickProbe"}, {"operation", "fly"}},
         "has no operation \"fly\""},
        {{{"target", "Probe"}, {"component", "Camera"}, {"operation", "hit"}}, "has no Camera"},
        {{{"target", nullptr}, {"component", "UiClickProbe"}, {"operation", "hit"}},
         "target object is missing"},
    };
    for (auto& c : cases) {
        // Probe exists but carries only a UiClickProbe, so the three cases fail at different
        // steps: finding the operation, the component and the target.
        json scene = json::array({{{"name", "Probe"}, {"components", {{{"type", "UiClickProbe"}}}}},
                                  {{"name", "Canvas"},
                                   {"components", {{{"type", "Canvas"}}}},
                                   {"children",
                                    {rect("B", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10},
                                          {{{"type", "Button"}, {"onClick", {c.binding}}}})}}}});
        try {
            uitest::UiWorld w(scene);
            ADD_FAILURE() << "loaded " << c.binding.dump();
        } catch (const eng::ContentError& e) {
            std::string what = e.what();
            // The message must also give the position of the faulty binding in the list, here 0 as
            // there is just one.
            EXPECT_NE(what.find("onClick[0]"), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST(ButtonLook, DisabledAndPressedButtonsLookDifferent) {
    json scene = json::array(
        {{{"name", "Canvas"},
          {"components", {{{"type", "Canvas"}}}},
          {"children",
           {rect("B", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 300}, {image(), {{"type", "Button"}}},
                 {rect("Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 300},
                       {{{"type", "Image"}, {"color", "#ff0000"}, {"raycastTarget", false}}})})}}}});
    uitest::UiWorld w(scene);
    auto& r = w.game->system<eng::Renderer>();
    ASSERT_TRUE(r.useOffscreen(192, 108));
    auto* button = w.get<eng::Button>("Canvas/B");
    // Draws a frame and returns the red value of the pixel at (96, 54), the middle of the 192 by
    // 108 target. The pitch is in bytes, so it is divided by 4 to step through 32-bit pixels. The
    // surface belongs to the caller and is freed on each call.
    auto centre = [&] {
        r.drawFrame();
        SDL_Surface* s = r.readPixels();
        Uint32 v = static_cast<Uint32*>(s->pixels)[54 * (s->pitch / 4) + 96];
        SDL_FreeSurface(s);
        return int((v >> 16) & 255);
    };
    int normal = centre();
    // The label covers the button here and is pure red, so red is near 255. If only the button's
    // own image were dimmed, this pixel would not change and the checks below would fail.
    EXPECT_GT(normal, 240);
    button->interactable = false;
    // No tick runs between the change and the draw, so the look has to follow `interactable` at
    // drawing time.
    int disabled = centre();
    EXPECT_LT(disabled, normal / 2);  // the whole button, label included, is greyed and faded
    button->interactable = true;
    r.setDrawing(false);
    w.down({96, 54});  // the offscreen target is the display now
    int pressed = centre();
    EXPECT_LT(pressed, normal - 30);
    // Pressed lies between the other two: with a normal value of 255, disabled is below 127 and
    // pressed is below 225 but above disabled.
    EXPECT_GT(pressed, disabled);
}

}  // namespace
