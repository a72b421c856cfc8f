/*
 * Feeds SDL events to eng::SdlInput::translate and checks the engine event that comes back, or
 * that none does. Mouse, finger, key and focus events are filled in by hand and passed straight
 * in, while the gamepad test goes through SDL's own event queue with a virtual joystick. One
 * SdlInput remembers things between calls, such as a held mouse button or the id given to a
 * finger, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/SdlInput.hpp"

namespace {

using eng::InputEvent;
using K = InputEvent::Kind;

// SDL_Event is a union, so the coordinates must go into the member that belongs to the type:
// motion for moves, button for presses and releases.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y running down, not as
// pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlInput, MouseIsFingerMinusOneInBottomLeftPixelsOfTheDrawable) {
    eng::SdlInput in;
    eng::Vec2 window{1280, 720}, drawable{2560, 1440};
    EXPECT_FALSE(in.translate(mouse(SDL_MOUSEMOTION, 5, 5), window, drawable));  // no button held
    auto d = in.translate(mouse(SDL_MOUSEBUTTONDOWN, 100, 20), window, drawable);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->kind, K::TouchDown);
    EXPECT_EQ(d->id, -1);
    // The drawable is twice the window's size, so (100, 20) scales to (200, 40), and y counted
    // from the bottom is 1440 - 40 = 1400.
    EXPECT_EQ(d->position, (eng::Vec2{200, 1400}));
    auto m = in.translate(mouse(SDL_MOUSEMOTION, 110, 720), window, drawable);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->position, (eng::Vec2{220, 0}));
    ASSERT_TRUE(in.translate(mouse(SDL_MOUSEBUTTONUP, 110, 720), window, drawable));
    // The release ended the touch, so motion is ignored again.
    EXPECT_FALSE(in.translate(mouse(SDL_MOUSEMOTION, 5, 5), window, drawable));
    // Mouse events SDL makes up from touches would count a finger twice.
    EXPECT_FALSE(in.translate(mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), window, drawable));
}

TEST(SdlInput, FingersGetTheLowestFreeSmallId) {
    eng::SdlInput in;
    eng::Vec2 size{1920, 1080};
    auto a = in.translate(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f), size, size);
    auto b = in.translate(finger(SDL_FINGERDOWN, 77, 0.f, 1.f), size, size);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->id, 0);
    // x is 0.5 * 1920 = 960, and y is flipped: (1 - 0.25) * 1080 = 810.
    EXPECT_EQ(a->position, (eng::Vec2{960, 810}));
    EXPECT_EQ(b->id, 1);
    // The up still carries the id the finger had; after it that id is free.
    auto upA = in.translate(finger(SDL_FINGERUP, 9001, 0.5f, 0.25f), size, size);
    ASSERT_TRUE(upA);
    EXPECT_EQ(upA->kind, K::TouchUp);
    EXPECT_EQ(upA->id, 0);
    // Finger 77 still holds 1, so the newcomer takes the freed 0 and not 2.
    auto c = in.translate(finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f), size, size);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, 0);
    EXPECT_EQ(in.translate(finger(SDL_FINGERMOTION, 77, 0.2f, 0.5f), size, size)->id, 1);
    EXPECT_FALSE(in.translate(finger(SDL_FINGERMOTION, 12345, 0.2f, 0.5f), size, size));  // never went down
}

TEST(SdlInput, KeysMapAndRepeatsAreDropped) {
    eng::SdlInput in;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_M;
    // A key event has no position, so the sizes are mere fillers here.
    auto k = in.translate(e, {1, 1}, {1, 1});
    ASSERT_TRUE(k);
    EXPECT_EQ(k->kind, K::KeyDown);
    EXPECT_EQ(k->key, eng::Key::M);
    // SDL sets repeat on the downs it sends while a key is held.
    e.key.repeat = 1;
    EXPECT_FALSE(in.translate(e, {1, 1}, {1, 1}));
    e.key.repeat = 0;
    e.type = SDL_KEYUP;
    e.key.keysym.scancode = SDL_SCANCODE_LEFT;
    EXPECT_EQ(in.translate(e, {1, 1}, {1, 1})->key, eng::Key::LeftArrow);
    // A key with no engine counterpart gives no event.
    e.key.keysym.scancode = SDL_SCANCODE_F12;
    EXPECT_FALSE(in.translate(e, {1, 1}, {1, 1}));
    // Android's back button does what Escape does.
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    EXPECT_EQ(in.translate(e, {1, 1}, {1, 1})->key, eng::Key::Escape);
}

TEST(SdlInput, FocusAndTheAppsBackgroundBecomeFocusEvents) {
    eng::SdlInput in;
    auto window = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return in.translate(e, {1, 1}, {1, 1});
    };
    EXPECT_EQ(window(SDL_WINDOWEVENT_FOCUS_LOST)->kind, K::FocusLost);
    // One minimise can therefore produce FocusLost twice, and whoever receives the events has to
    // cope with that.
    EXPECT_EQ(window(SDL_WINDOWEVENT_MINIMIZED)->kind, K::FocusLost);
    EXPECT_EQ(window(SDL_WINDOWEVENT_FOCUS_GAINED)->kind, K::FocusGained);
    EXPECT_FALSE(window(SDL_WINDOWEVENT_MOVED));
    SDL_Event e{};
    // SDL reports these as event types of their own, not as window events, when a mobile system
    // moves the app.
    e.type = SDL_APP_WILLENTERBACKGROUND;
    EXPECT_EQ(in.translate(e, {1, 1}, {1, 1})->kind, K::FocusLost);
    e.type = SDL_APP_DIDENTERFOREGROUND;
    EXPECT_EQ(in.translate(e, {1, 1}, {1, 1})->kind, K::FocusGained);
}

// A gamepad through SDL's game-controller layer, on SDL's virtual joystick: plugged in, its
// buttons and triggers (down past half-way, up below a quarter), and pulled out again.
TEST(SdlInput, AVirtualGamepadIsOpenedPressedAndUnplugged) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    eng::SdlInput in;
    std::vector<InputEvent> got;
    // The update turns the joystick's new state into queued events; the loop then empties the
    // queue and keeps what translate accepts. Without a pump between two changes, the first could
    // be overwritten unseen.
    auto pump = [&] {
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (auto ev = in.translate(e, {1, 1}, {1, 1})) got.push_back(*ev);
    };
    // With the full set of controller axes and buttons, the SDL_CONTROLLER constants serve
    // directly as joystick indices.
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    pump();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, K::PadAdded);
    int id = got[0].id;
    // SDL finds a joystick by instance id only once it is open, so a non-null result shows that
    // translate opened the pad. This id differs in meaning from index, which is the device's place
    // in the list.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(id);
    ASSERT_NE(joystick, nullptr);
    got.clear();

    // A trigger's raw axis runs over the whole range; the controller layer shows it as 0 to 32767.
    auto trigger = [&](int value) {
        // 0 maps to -32768, 12000 to -8768 and 30000 to 27232, all within Sint16.
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Sint16(value * 2 - 32768));
    };
    // A raw axis value of 0 would read as a half-pulled trigger, so the trigger is put at rest
    // first and any events from that are dropped.
    trigger(0);
    pump();
    got.clear();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    pump();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
    trigger(12000);  // not yet half-way
    pump();
    trigger(30000);
    pump();
    trigger(12000);  // still held
    pump();
    trigger(2000);
    pump();
    // Two events come from the button and two from the trigger. 12000 adds none either time: it is
    // under half of 32767 on the way down and over a quarter, about 8192, on the way back.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].kind, K::PadDown);
    EXPECT_EQ(got[0].button, eng::PadButton::A);
    EXPECT_EQ(got[0].id, id);
    EXPECT_EQ(got[1].kind, K::PadUp);
    EXPECT_EQ(got[2].kind, K::PadDown);
    EXPECT_EQ(got[2].button, eng::PadButton::RightTrigger);
    EXPECT_EQ(got[3].kind, K::PadUp);
    EXPECT_EQ(got[3].button, eng::PadButton::RightTrigger);
    got.clear();

    SDL_JoystickDetachVirtual(index);
    pump();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, K::PadRemoved);
    EXPECT_EQ(got[0].id, id);
    // Balances the SDL_InitSubSystem call above, as SDL counts these per subsystem.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
