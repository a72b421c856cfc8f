// Keys and gamepad buttons in a level, through the real "GamePlay" scene and the real frame: the
// events go into eng::Input (or a script it plays), and what happened is read from the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LevelScene.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/level/DeviceHint.hpp"
#include "game/results/PauseMenu.hpp"

namespace {

using leveltest::savedStart;
using leveltest::TracedLevel;
using K = eng::InputEvent::Kind;

void key(TracedLevel& t, K kind, eng::Key k) {
    t.scene.keyEvent(kind, k);
}

void pad(TracedLevel& t, K kind, eng::PadButton b = eng::PadButton::A, int id = 0) {
    t.scene.padEvent(kind, b, id);
}

struct Counter : eng::Behaviour {
    int calls = 0;
    void hit() { ++calls; }
};

rg::PauseMenu* pauseMenu(eng::Game& g) {
    for (eng::GameObject* root : g.rootObjects())
        if (auto* p = root->getComponentInChildren<rg::PauseMenu>()) return p;
    return nullptr;
}

// Plays a script to the level's end; the result, or "" when the level did not end in ten minutes.
std::string playToEnd(TracedLevel& t, const std::string& script) {
    t.game().system<eng::Input>().setScript(
        std::make_shared<eng::InputScript>(eng::InputScript::parse(script, "keys.json")));
    for (int i = 0; i < 60 * 600 && t.trace->count("levelEnd") == 0; ++i) t.scene.run(1);
    auto ends = t.trace->named("levelEnd");
    return ends.empty() ? "" : ends.back()["result"].get<std::string>();
}

}  // namespace

// Level 1 is won with no touch at all: accelerate and fire held from the keyboard, and a stick of
// dynamite thrown by its number key on the way.
TEST(DeviceInput, LevelOneIsWonByKeysAlone) {
    TracedLevel t(1, 3, [](eng::Game& g) { savedStart(g, {2, 0, 0, 0, 0, 0}); });
    std::string result = playToEnd(t, R"({"events": [
        {"frame": 2, "key": "down", "name": "LeftArrow"}, {"frame": 2, "key": "down", "name": "Space"},
        {"frame": 300, "press": "1"}]})");
    EXPECT_EQ(result, "won");
    EXPECT_GT(t.trace->count("shot"), 0u);
    auto abilities = t.trace->named("ability");
    ASSERT_FALSE(abilities.empty());
    EXPECT_EQ(abilities[0]["name"], "dynamite");
    EXPECT_EQ(abilities[0]["stock"], 1);
}

// The same by gamepad alone: the right trigger accelerates, A fires.
TEST(DeviceInput, LevelOneIsWonByGamepadAlone) {
    TracedLevel t(1, 3, [](eng::Game& g) { savedStart(g, {}); });
    std::string result = playToEnd(t, R"({"events": [{"frame": 1, "pad": "added"},
        {"frame": 2, "pad": "down", "button": "RightTrigger"}, {"frame": 2, "pad": "down", "button": "A"}]})");
    EXPECT_EQ(result, "won");
    EXPECT_GT(t.trace->count("shot"), 0u);
}

// A key and a finger on one control raise its event once a frame, and it is released only when
// both have let go; the keys and pad buttons of each held control all work it.
TEST(DeviceInput, AKeyAndATouchOnOneControlCountOnce) {
    TracedLevel t(1, 1, [](eng::Game& g) { savedStart(g, {}); });
    t.scene.run(2);
    rg::GameplayManager& m = t.level();
    auto* counter = t.game().createObject("counter")->addComponent<Counter>();
    m.Onabutton.add(counter, &Counter::hit);
    eng::Vec3 padAt = eng::Camera::main(t.game())->worldToScreen({-3, 0, 0});
    t.touch(K::TouchDown, 1, padAt.xy());
    key(t, K::KeyDown, eng::Key::LeftArrow);
    pad(t, K::PadDown, eng::PadButton::RightTrigger);
    t.scene.run(3);
    EXPECT_EQ(counter->calls, 3);
    EXPECT_EQ(std::count(m.TouchedButtons.begin(), m.TouchedButtons.end(), rg::uiButtons::acc), 1);
    EXPECT_TRUE(t.player().isAcc);
    t.touch(K::TouchUp, 1);
    pad(t, K::PadUp, eng::PadButton::RightTrigger);
    t.scene.run(2);
    EXPECT_TRUE(t.player().isAcc);  // the key still holds it
    key(t, K::KeyUp, eng::Key::LeftArrow);
    t.scene.run(2);
    EXPECT_FALSE(t.player().isAcc);

    struct Case {
        eng::Key key;
        eng::PadButton pad;
        eng::EventList<>* event;
    };
    for (Case c : {Case{eng::Key::A, eng::PadButton::RightTrigger, &m.Onabutton},
                   Case{eng::Key::Space, eng::PadButton::A, &m.Onfbutton},
                   Case{eng::Key::J, eng::PadButton::RightShoulder, &m.Onfbutton},
                   Case{eng::Key::RightArrow, eng::PadButton::LeftTrigger, &m.Onbbutton},
                   Case{eng::Key::D, eng::PadButton::LeftTrigger, &m.Onbbutton}}) {
        SCOPED_TRACE(eng::keyName(c.key));
        auto* n = t.game().createObject("n")->addComponent<Counter>();
        c.event->add(n, &Counter::hit);
        key(t, K::KeyDown, c.key);
        t.scene.run(2);
        key(t, K::KeyUp, c.key);
        pad(t, K::PadDown, c.pad);
        t.scene.run(2);
        pad(t, K::PadUp, c.pad);
        t.scene.run(2);
        EXPECT_EQ(n->calls, 4);
        c.event->remove(n, &Counter::hit);
    }
}

// Ability keys and pad buttons go through the buttons' own gates: nothing without stock, nothing
// on the disabled turret of a car without one, and a key and a pad button pressed in one frame
// press once.
TEST(DeviceInput, AbilityKeysPassTheButtonsGates) {
    TracedLevel t(1, 1, [](eng::Game& g) { savedStart(g, {0, 0, 0, 2, 0, 2}); });
    ASSERT_TRUE(t.untilEnemyEnters());
    rg::GameplayManager& m = t.level();
    auto* nitro = t.game().createObject("nitro")->addComponent<Counter>();
    auto* dynamite = t.game().createObject("dynamite")->addComponent<Counter>();
    auto* turret = t.game().createObject("turret")->addComponent<Counter>();
    m.OnNbutton.add(nitro, &Counter::hit);
    m.Ondbutton.add(dynamite, &Counter::hit);
    m.Ontbutton.add(turret, &Counter::hit);
    key(t, K::KeyDown, eng::Key::Num4);
    pad(t, K::PadDown, eng::PadButton::LeftShoulder);
    key(t, K::KeyDown, eng::Key::Num1);  // no dynamite in stock
    key(t, K::KeyDown, eng::Key::Num3);  // the first car has no turret
    t.scene.run(1);
    EXPECT_EQ(nitro->calls, 1);
    EXPECT_EQ(dynamite->calls, 0);
    EXPECT_EQ(turret->calls, 0);
    EXPECT_EQ(m.nitro, 1);
    auto keys = t.trace->named("abilityKey");
    auto accepted = [&](const char* name) {
        for (auto& k : keys)
            if (k["name"] == name) return k["accepted"].get<bool>();
        return true;
    };
    EXPECT_FALSE(accepted("dynamite"));
    EXPECT_FALSE(accepted("turret"));
}

// Escape, P and Start pause the level and take it up again; a pad pulled out mid-level pauses it,
// and nothing it held stays held.
TEST(DeviceInput, PauseKeysAndUnpluggingAPad) {
    TracedLevel t(1, 1, [](eng::Game& g) { savedStart(g, {}); });
    t.scene.run(2);
    rg::PauseMenu* menu = pauseMenu(t.game());
    ASSERT_NE(menu, nullptr);
    for (eng::Key k : {eng::Key::Escape, eng::Key::P}) {
        SCOPED_TRACE(eng::keyName(k));
        key(t, K::KeyDown, k);
        t.scene.run(1);
        key(t, K::KeyUp, k);
        t.scene.run(1);
        EXPECT_TRUE(menu->isPaused());
        EXPECT_EQ(t.game().time().timeScale, 0);
        key(t, K::KeyDown, k);
        t.scene.run(1);
        key(t, K::KeyUp, k);
        t.scene.run(1);
        EXPECT_FALSE(menu->isPaused());
    }
    pad(t, K::PadAdded);
    pad(t, K::PadDown, eng::PadButton::RightTrigger);
    t.scene.run(3);
    EXPECT_TRUE(t.player().isAcc);
    pad(t, K::PadRemoved);
    t.scene.run(2);
    EXPECT_TRUE(menu->isPaused());
    EXPECT_FALSE(t.player().isAcc);
    pad(t, K::PadAdded, eng::PadButton::A, 1);  // another pad, plugged in: Start takes the level up
    pad(t, K::PadDown, eng::PadButton::Start, 1);
    t.scene.run(1);
    EXPECT_FALSE(menu->isPaused());
    auto pauses = t.trace->named("pause");
    EXPECT_TRUE(std::any_of(pauses.begin(), pauses.end(), [](auto& p) { return p["cause"] == "pad"; }));
}

// The HUD's hints: each control names its key after a key press and its pad button after a pad
// press, and none shows on touch. The ability buttons' hints name the keys that really work them.
TEST(DeviceInput, HudHintsFollowTheLastDevice) {
    TracedLevel t(1, 1, [](eng::Game& g) { savedStart(g, {}); });
    t.scene.run(2);
    rg::GameplayManager& m = t.level();
    auto hintOn = [&](eng::GameObject* control) -> rg::DeviceHint* {
        if (!control) return nullptr;
        for (eng::GameObject* c : control->children())
            if (c->name() == "Hint") return c->getComponent<rg::DeviceHint>();
        return nullptr;
    };
    std::vector<eng::GameObject*> controls{m.fbutton.get(), m.abutton.get(), m.bbutton.get()};
    for (auto& b : rg::GameplayManager::abilityBindings()) {
        controls.push_back(m.controlObject(b.control));
        ASSERT_NE(hintOn(m.controlObject(b.control)), nullptr);
        EXPECT_EQ(hintOn(m.controlObject(b.control))->keys, eng::keyName(b.key));
    }
    for (eng::GameObject* c : controls) {
        ASSERT_NE(hintOn(c), nullptr) << (c ? c->name() : "?");
        EXPECT_EQ(hintOn(c)->shown(), "") << c->name();
    }
    key(t, K::KeyDown, eng::Key::Tab);
    t.scene.run(1);
    for (eng::GameObject* c : controls) EXPECT_EQ(hintOn(c)->shown(), hintOn(c)->keys) << c->name();
    EXPECT_NE(hintOn(m.fbutton.get())->shown().find("Space"), std::string::npos);
    pad(t, K::PadDown, eng::PadButton::Back);
    t.scene.run(1);
    for (eng::GameObject* c : controls) EXPECT_EQ(hintOn(c)->shown(), hintOn(c)->pad) << c->name();
    EXPECT_TRUE(hintOn(m.fbutton.get())->visible());
    pad(t, K::PadDown, eng::PadButton::Start);  // paused: the hints make way for the menu
    t.scene.run(2);
    EXPECT_FALSE(hintOn(m.fbutton.get())->visible());
    pad(t, K::PadUp, eng::PadButton::Start);
    pad(t, K::PadDown, eng::PadButton::Start);
    t.scene.run(2);
    EXPECT_TRUE(hintOn(m.fbutton.get())->visible());
    t.touch(K::TouchDown, 3, {5, 5});
    t.scene.run(1);
    for (eng::GameObject* c : controls) EXPECT_EQ(hintOn(c)->shown(), "") << c->name();
    EXPECT_FALSE(hintOn(m.fbutton.get())->visible());
}

// The pad's A that presses the pause menu's Continue is the menu's: the level runs again in that
// very frame, yet it fires nothing until A is pressed again. B, which takes the level up as Back,
// drops no turret either.
TEST(DeviceInput, TheButtonThatLeavesThePauseMenuDoesNotReachTheCar) {
    TracedLevel t(1, 1, [](eng::Game& g) { savedStart(g, {}); });
    t.scene.run(2);
    rg::PauseMenu* menu = pauseMenu(t.game());
    ASSERT_NE(menu, nullptr);
    auto* fired = t.game().createObject("fired")->addComponent<Counter>();
    t.level().Onfbutton.add(fired, &Counter::hit);
    auto& ui = t.game().system<eng::UiSystem>();
    pad(t, K::PadAdded);
    pad(t, K::PadDown, eng::PadButton::Start);
    t.scene.run(1);
    pad(t, K::PadUp, eng::PadButton::Start);
    t.scene.run(2);
    ASSERT_TRUE(menu->isPaused());
    pad(t, K::PadDown, eng::PadButton::A);  // the first press shows the ring on Continue
    t.scene.run(1);
    pad(t, K::PadUp, eng::PadButton::A);
    t.scene.run(1);
    ASSERT_TRUE(ui.focused());
    EXPECT_EQ(ui.focused()->gameObject().name(), "Continue");
    pad(t, K::PadDown, eng::PadButton::A);  // and the second presses it; A stays held
    t.scene.run(1);
    EXPECT_FALSE(menu->isPaused());
    t.scene.run(30);
    EXPECT_EQ(fired->calls, 0);
    pad(t, K::PadUp, eng::PadButton::A);
    t.scene.run(1);
    pad(t, K::PadDown, eng::PadButton::A);  // a new press is the car's
    t.scene.run(3);
    EXPECT_EQ(fired->calls, 3);

    pad(t, K::PadUp, eng::PadButton::A);
    pad(t, K::PadDown, eng::PadButton::Start);
    t.scene.run(1);
    pad(t, K::PadUp, eng::PadButton::Start);
    t.scene.run(1);
    ASSERT_TRUE(menu->isPaused());
    size_t turretKeys = t.trace->count("abilityKey");
    pad(t, K::PadDown, eng::PadButton::B);
    t.scene.run(5);
    EXPECT_FALSE(menu->isPaused());
    EXPECT_EQ(t.trace->count("abilityKey"), turretKeys);
}

// The same after a win: the A that presses Replay on the victory panel is still held as the level
// starts again, and the new level's gun stays quiet until A is pressed anew.
TEST(DeviceInput, TheAThatPressesReplayDoesNotFireInTheNextLevel) {
    TracedLevel t(1, 3, [](eng::Game& g) { savedStart(g, {}); });
    ASSERT_EQ(playToEnd(t, R"({"events": [{"frame": 1, "pad": "added"},
        {"frame": 2, "pad": "down", "button": "RightTrigger"}, {"frame": 2, "pad": "down", "button": "A"}]})"),
              "won");
    t.game().system<eng::Input>().setScript(nullptr);
    pad(t, K::PadUp, eng::PadButton::RightTrigger);
    pad(t, K::PadUp, eng::PadButton::A);
    t.scene.run(90);  // the panel comes in
    auto& ui = t.game().system<eng::UiSystem>();
    auto tapPad = [&](eng::PadButton b) {
        pad(t, K::PadDown, b);
        t.scene.run(1);
        pad(t, K::PadUp, b);
        t.scene.run(1);
    };
    tapPad(eng::PadButton::A);  // shows the ring on Continue
    ASSERT_TRUE(ui.focused());
    // Replay is at the row's start: on the left, or on the right of a mirrored Persian panel.
    eng::Selectable* replay = nullptr;
    for (eng::Selectable* s : ui.focusOrder())
        if (s->gameObject().name() == "Replay") replay = s;
    ASSERT_TRUE(replay);
    bool right = ui.screenRectOf(replay->gameObject()).center().x >
                 ui.screenRectOf(ui.focused()->gameObject()).center().x;
    for (int i = 0; i < 4 && ui.focused() && ui.focused() != replay; ++i)
        tapPad(right ? eng::PadButton::DpadRight : eng::PadButton::DpadLeft);
    ASSERT_TRUE(ui.focused());
    ASSERT_EQ(ui.focused()->gameObject().name(), "Replay");
    pad(t, K::PadDown, eng::PadButton::A);  // pressed, and held into the next level
    for (int i = 0; i < 600 && t.trace->count("levelStart") < 2; ++i) t.scene.run(1);
    ASSERT_EQ(t.trace->count("levelStart"), 2u);
    auto* fired = t.game().createObject("fired")->addComponent<Counter>();
    t.level().Onfbutton.add(fired, &Counter::hit);
    t.scene.run(30);
    EXPECT_EQ(fired->calls, 0);
    pad(t, K::PadUp, eng::PadButton::A);
    t.scene.run(1);
    pad(t, K::PadDown, eng::PadButton::A);
    t.scene.run(2);
    EXPECT_EQ(fired->calls, 2);
}
