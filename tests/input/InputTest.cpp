#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Game.hpp"
#include "engine/input/Input.hpp"

namespace {

using eng::InputEvent;
using eng::Key;
using eng::TouchPhase;
using K = InputEvent::Kind;

InputEvent down(int id, float x, float y) {
    return {K::TouchDown, id, {x, y}, Key::M};
}
InputEvent move(int id, float x, float y) {
    return {K::TouchMove, id, {x, y}, Key::M};
}
InputEvent up(int id) {
    return {K::TouchUp, id, {}, Key::M};
}
InputEvent key(K kind, Key k) {
    return {kind, 0, {}, k};
}

struct InputTest : ::testing::Test {
    eng::Game game;
    eng::Input& input = game.system<eng::Input>();
    void frame(std::initializer_list<InputEvent> events = {}) {
        for (auto& e : events) input.push(e);
        game.tick(1.f / 60);
    }
};

TEST_F(InputTest, TouchGoesThroughItsPhasesWithPerFrameMovement) {
    frame({down(0, 100, 200)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.getTouch(0).deltaPosition, (eng::Vec2{0, 0}));

    frame();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);

    frame({move(0, 110, 190), move(0, 130, 180)});  // several moves in one frame add up
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.getTouch(0).position, (eng::Vec2{130, 180}));
    EXPECT_EQ(input.getTouch(0).deltaPosition, (eng::Vec2{30, -20}));

    frame({up(0)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.getTouch(0).position, (eng::Vec2{130, 180}));

    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, TapBetweenTwoFramesIsSeenAsBeganThenEnded) {
    frame({down(3, 5, 5), up(3)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, FingersKeepTheOrderTheyWentDownIn) {
    frame({down(1, 10, 10), down(0, 20, 20)});
    frame({down(2, 30, 30), up(1)});
    ASSERT_EQ(input.touchCount(), 3);
    EXPECT_EQ(input.getTouch(0).fingerId, 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.getTouch(1).fingerId, 0);
    EXPECT_EQ(input.getTouch(2).fingerId, 2);
    EXPECT_EQ(input.getTouch(2).phase, TouchPhase::Began);
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.getTouch(0).fingerId, 0);
    // A finger id can come back as a new touch once the old one has ended.
    frame({up(0)});
    frame({down(0, 1, 1)});
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.getTouch(1).fingerId, 0);
    EXPECT_EQ(input.getTouch(1).phase, TouchPhase::Began);
}

TEST_F(InputTest, MovesAndReleasesOfUnknownFingersAreIgnored) {
    frame({move(7, 1, 1), up(7)});
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, KeyDownIsOneFrameKeyHeldLasts) {
    frame({key(K::KeyDown, Key::M)});
    EXPECT_TRUE(input.getKeyDown(Key::M));
    EXPECT_TRUE(input.getKey(Key::M));
    EXPECT_FALSE(input.getKeyDown(Key::A));

    frame({key(K::KeyDown, Key::M)});  // a repeat while held is not a new press
    EXPECT_FALSE(input.getKeyDown(Key::M));
    EXPECT_TRUE(input.getKey(Key::M));

    frame({key(K::KeyUp, Key::M)});
    EXPECT_FALSE(input.getKey(Key::M));
    EXPECT_TRUE(input.getKeyUp(Key::M));
    frame();
    EXPECT_FALSE(input.getKeyUp(Key::M));

    // Pressed and released between two frames: still a press this frame.
    frame({key(K::KeyDown, Key::RightArrow), key(K::KeyUp, Key::RightArrow)});
    EXPECT_TRUE(input.getKeyDown(Key::RightArrow));
    EXPECT_TRUE(input.getKey(Key::RightArrow));
    frame();
    EXPECT_FALSE(input.getKey(Key::RightArrow));
}

}  // namespace

TEST_F(InputTest, FrozenInputHidesTouchesAndKeysFromTheGameButNotFromTheInterface) {
    frame({down(0, 100, 200), key(K::KeyDown, Key::M)});
    input.setFrozen(true);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.touches().empty());
    EXPECT_FALSE(input.getKeyDown(Key::M));
    EXPECT_FALSE(input.getKey(Key::M));
    ASSERT_EQ(input.pointerTouches().size(), 1u);
    input.setFrozen(false);
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_TRUE(input.getKey(Key::M));
}

// Losing focus is reported for one frame; what was held then is let go, since its ups may never
// come; a finger put down after the return is a new touch.
TEST_F(InputTest, LosingFocusIsReportedOnceAndLetsGoOfWhatWasHeld) {
    frame({down(0, 10, 10), key(K::KeyDown, Key::M)});
    frame({{K::FocusLost, 0, {}, Key::M}});
    EXPECT_TRUE(input.focusLost());
    EXPECT_FALSE(input.hasFocus());
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.getKeyUp(Key::M));
    EXPECT_FALSE(input.getKey(Key::M));
    frame({{K::FocusLost, 0, {}, Key::M}});  // SDL may say it twice (focus, minimised)
    EXPECT_FALSE(input.focusLost());
    EXPECT_EQ(input.touchCount(), 0);
    frame({{K::FocusGained, 0, {}, Key::M}, down(0, 20, 20)});
    EXPECT_TRUE(input.hasFocus());
    EXPECT_FALSE(input.focusLost());
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
}

// Pads: any pad's button counts; unplugging one lets go of what it held (another pad still holding
// the same button keeps it held), and says so for that frame; the last press names the device.
TEST_F(InputTest, PadButtonsAcrossPadsAndUnplugging) {
    using eng::PadButton;
    auto pad = [](K kind, int id, PadButton b = PadButton::A) { return InputEvent{kind, id, {}, Key::M, b}; };
    frame({pad(K::PadAdded, 1), pad(K::PadAdded, 2), pad(K::PadDown, 1, PadButton::A)});
    EXPECT_EQ(input.padCount(), 2);
    EXPECT_TRUE(input.getPadDown(PadButton::A));
    EXPECT_EQ(input.lastDevice(), eng::Input::Device::Gamepad);
    frame({pad(K::PadDown, 2, PadButton::A), pad(K::PadDown, 2, PadButton::X)});
    EXPECT_FALSE(input.getPadDown(PadButton::A));  // already held by the first pad
    EXPECT_TRUE(input.getPadDown(PadButton::X));
    frame({pad(K::PadRemoved, 2)});
    EXPECT_TRUE(input.padRemoved());
    EXPECT_TRUE(input.getPad(PadButton::A));
    EXPECT_FALSE(input.getPadUp(PadButton::A));
    EXPECT_TRUE(input.getPadUp(PadButton::X));
    EXPECT_FALSE(input.getPad(PadButton::X));
    EXPECT_EQ(input.padCount(), 1);
    frame({key(K::KeyDown, Key::Space)});
    EXPECT_FALSE(input.padRemoved());
    EXPECT_EQ(input.lastDevice(), eng::Input::Device::Keyboard);
    frame({pad(K::PadUp, 1, PadButton::A), down(0, 5, 5)});
    EXPECT_TRUE(input.getPadUp(PadButton::A));
    EXPECT_EQ(input.lastDevice(), eng::Input::Device::Touch);
    frame({pad(K::PadDown, 1, PadButton::B)});
    frame({InputEvent{K::FocusLost, 0, {}, Key::M}});
    EXPECT_TRUE(input.getPadUp(PadButton::B));
    EXPECT_FALSE(input.getPad(PadButton::B));  // let go with the focus
}

namespace {

// What the interface took is hidden from the game until it is let go, up included; the interface
// still sees its own presses, and the next press reaches the game again.
TEST_F(InputTest, AConsumedKeyOrPadButtonIsTheInterfacesUntilLetGo) {
    using eng::PadButton;
    auto pad = [](K kind, PadButton b) { return InputEvent{kind, 0, {}, Key::M, b}; };
    struct Case {
        const char* name;
        std::function<void(K)> push;
        std::function<void()> consume;
        std::function<bool()> gameDown, gameHeld, gameUp, interfaceDown;
    };
    std::vector<Case> cases = {
        {"key", [&](K k) { frame({key(k, Key::Return)}); }, [&] { input.consumeKey(Key::Return); },
         [&] { return input.getKeyDown(Key::Return); }, [&] { return input.getKey(Key::Return); },
         [&] { return input.getKeyUp(Key::Return); }, [&] { return input.interfaceKeyDown(Key::Return); }},
        {"pad", [&](K k) { frame({pad(k == K::KeyDown ? K::PadDown : K::PadUp, PadButton::A)}); },
         [&] { input.consumePad(PadButton::A); }, [&] { return input.getPadDown(PadButton::A); },
         [&] { return input.getPad(PadButton::A); }, [&] { return input.getPadUp(PadButton::A); },
         [&] { return input.interfacePadDown(PadButton::A); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.push(K::KeyDown);
        EXPECT_TRUE(c.gameDown());
        c.consume();
        EXPECT_FALSE(c.gameDown());
        EXPECT_FALSE(c.gameHeld());
        EXPECT_TRUE(c.interfaceDown());
        frame();
        frame();
        EXPECT_FALSE(c.gameHeld());  // still held, still the interface's
        c.push(K::KeyUp);
        EXPECT_FALSE(c.gameUp());
        frame();
        c.push(K::KeyDown);
        EXPECT_TRUE(c.gameDown());
        EXPECT_TRUE(c.gameHeld());
        c.push(K::KeyUp);
        EXPECT_TRUE(c.gameUp());
    }
}

}  // namespace
