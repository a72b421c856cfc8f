/*
 * Checks how an animator moves between states and keeps time. A controller built from JSON gives
 * parameters, states with clips and transitions; tests set parameters, run the game in frames and
 * read back the state name and time. Transitions are evaluated as frames run, so a run stands
 * between setting a parameter and checking the state it leads to. Further tests cover speed,
 * pausing, disabling, error logs, swapping the controller and the values held at a clip's end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnimTestKit.hpp"

using namespace animtest;

namespace {

// Intro plays once, then Idle waits for the trigger "Shot"; Shot plays once and returns.
const char* kGunner = R"({
  "parameters": [{"name": "Shot", "type": "trigger"}, {"name": "Reload", "type": "bool"},
                 {"name": "gun_id", "type": "int"}, {"name": "speed", "type": "float"}],
  "states": [{"name": "Intro", "clip": {"length": 0.5}},
             {"name": "Idle", "clip": {"length": 1, "loop": true}},
             {"name": "Shot", "clip": {"length": 0.5}},
             {"name": "Reload", "clip": {"length": 1}},
             {"name": "Aim", "clip": {"length": 1, "loop": true}},
             {"name": "Run", "clip": {"length": 1, "loop": true}}],
  "transitions": [{"from": "Intro", "to": "Idle", "exitTime": 1},
                  {"from": "Idle", "to": "Shot", "conditions": [{"parameter": "Shot"}]},
                  {"from": "Shot", "to": "Idle", "exitTime": 1},
                  {"from": "Idle", "to": "Reload", "conditions": [{"parameter": "Reload", "is": true}]},
                  {"from": "Reload", "to": "Idle", "exitTime": 1, "conditions": [{"parameter": "Reload", "is": false}]},
                  {"from": "Idle", "to": "Aim", "conditions": [{"parameter": "gun_id", "equals": 2}]},
                  {"from": "Aim", "to": "Idle", "conditions": [{"parameter": "gun_id", "notEqual": 2}]},
                  {"from": "Idle", "to": "Run", "conditions": [{"parameter": "speed", "greater": 0.5}]},
                  {"from": "Run", "to": "Idle", "conditions": [{"parameter": "speed", "less": 0.5}]}]
})";

struct World {
    eng::Game g{options()};
    eng::Animator* a = nullptr;
    explicit World(const char* json = kGunner) {
        a = animator(g.createObject("gunner"), controller(g, json));
    }
    void run(float seconds, float frame = 0.125f) {
        for (float t = 0; t + 1e-6f < seconds; t += frame) g.tick(frame);
    }
};

}  // namespace

TEST(Animator, StartsInTheDefaultStateWithDefaultParameters) {
    // defaultState names B although A comes first in the list, so list order alone cannot pass
    // this.
    World w(
        R"({"parameters": [{"name": "on", "type": "bool", "default": true}, {"name": "n", "type": "int", "default": 3}],
                "defaultState": "B", "states": [{"name": "A"}, {"name": "B"}]})");
    EXPECT_EQ(w.a->currentStateName(), "B");
    EXPECT_TRUE(w.a->getBool("on"));
    EXPECT_EQ(w.a->getInt("n"), 3);
}

TEST(Animator, ATriggerStaysSetUntilATransitionConsumesIt) {
    World w;
    w.a->setTrigger("Shot");  // no transition out of Intro reads it
    w.run(0.25f);
    EXPECT_EQ(w.a->currentStateName(), "Intro");
    EXPECT_TRUE(w.a->getTrigger("Shot"));
    // Intro ends at 0.5 s; Idle takes the waiting trigger in the same frame.
    w.run(0.25f);
    // Four frames reach 0.5 s: Intro's exit and Idle's trigger transition are both taken in the
    // last of them.
    EXPECT_EQ(w.a->currentStateName(), "Shot");
    EXPECT_FALSE(w.a->getTrigger("Shot"));
    // Consumed once: after Shot, Idle stays.
    w.run(1.0f);
    // Shot lasts 0.5 s, so half of this second is spent in Idle; a trigger left set would have
    // started Shot again.
    EXPECT_EQ(w.a->currentStateName(), "Idle");
    // Setting it twice before it is consumed still fires once; resetTrigger withdraws it.
    w.a->setTrigger("Shot");
    w.a->setTrigger("Shot");
    w.run(0.125f);
    EXPECT_EQ(w.a->currentStateName(), "Shot");
    w.run(1.0f);
    EXPECT_EQ(w.a->currentStateName(), "Idle");
    w.a->setTrigger("Shot");
    w.a->resetTrigger("Shot");
    w.run(0.25f);
    EXPECT_EQ(w.a->currentStateName(), "Idle");
}

TEST(Animator, BoolIntAndFloatConditions) {
    World w;
    w.run(0.5f);
    ASSERT_EQ(w.a->currentStateName(), "Idle");
    struct Step {
        std::function<void(eng::Animator*)> set;
        const char* expected;
    };
    // The steps build on each other: parameters keep their values, so gun_id has to leave 2 before
    // the speed steps, and Reload comes last because the checks after the loop start from it.
    const Step steps[] = {
        {[](eng::Animator* a) { a->setInt("gun_id", 1); }, "Idle"},
        {[](eng::Animator* a) { a->setInt("gun_id", 2); }, "Aim"},
        {[](eng::Animator* a) { a->setInt("gun_id", 0); }, "Idle"},
        {[](eng::Animator* a) { a->setFloat("speed", 0.5f); }, "Idle"},  // not greater
        {[](eng::Animator* a) { a->setFloat("speed", 0.75f); }, "Run"},
        {[](eng::Animator* a) { a->setFloat("speed", 0.25f); }, "Idle"},
        {[](eng::Animator* a) { a->setBool("Reload", true); }, "Reload"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i].set(w.a);
        // One frame is run for the transitions to be evaluated with the new value.
        w.run(0.125f);
        EXPECT_EQ(w.a->currentStateName(), steps[i].expected);
    }
    // Reload leaves at its end only if the bool is clear then.
    w.run(1.0f);
    // The clip has reached its end with the bool still true, so Reload is held; once cleared, the
    // exit is open and one frame is enough.
    EXPECT_EQ(w.a->currentStateName(), "Reload");
    w.a->setBool("Reload", false);
    w.run(0.125f);
    EXPECT_EQ(w.a->currentStateName(), "Idle");
}

TEST(Animator, ExitTimeCarriesTheRestOfTheFrameIntoTheNextState) {
    World w(R"({"states": [{"name": "A", "clip": {"length": 1}}, {"name": "B", "clip": {"length": 10}}],
                "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})");
    w.run(0.875f);
    EXPECT_EQ(w.a->currentStateName(), "A");
    EXPECT_FLOAT_EQ(w.a->normalizedTime(), 0.875f);
    // 0.25 s from 0.875: A uses 0.125 s to reach its end at 1, and B gets the remaining 0.125 s.
    w.g.tick(0.25f);
    EXPECT_EQ(w.a->currentStateName(), "B");
    EXPECT_FLOAT_EQ(w.a->stateTime(), 0.125f);
}

TEST(Animator, ExitTimeBelowOneWaitsForTheNextLoopWhenConditionsFail) {
    World w(R"({"parameters": [{"name": "go", "type": "bool"}],
                "states": [{"name": "A", "clip": {"length": 1}, "loop": true}, {"name": "B"}],
                "transitions": [{"from": "A", "to": "B", "exitTime": 0.5, "conditions": [{"parameter": "go", "is": true}]}]})");
    w.run(0.75f);  // passed 0.5 with go false
    w.a->setBool("go", true);
    // 1.375 is past the exit point of the first loop only; an exit time below 1 has to be crossed
    // while the condition holds.
    w.run(0.625f);  // at 1.375: not yet
    EXPECT_EQ(w.a->currentStateName(), "A");
    // Time runs to 0.75 + 0.625 + 0.25 = 1.625, which is 0.125 s past the exit point at 1.5, and B
    // starts with that rest.
    w.run(0.25f);  // crosses 1.5
    EXPECT_EQ(w.a->currentStateName(), "B");
    EXPECT_FLOAT_EQ(w.a->stateTime(), 0.125f);
}

TEST(Animator, ExitTimeFromOneOnStaysOpenOnceReached) {
    World w(R"({"parameters": [{"name": "go", "type": "bool"}],
                "states": [{"name": "A", "clip": {"length": 0.5}}, {"name": "B"}],
                "transitions": [{"from": "A", "to": "B", "exitTime": 1, "conditions": [{"parameter": "go", "is": true}]}]})");
    // Four clip lengths with the condition failing; an exit time of 1 needs no new crossing, so
    // the next frame with go set leaves A.
    w.run(2.0f);
    EXPECT_EQ(w.a->currentStateName(), "A");
    w.a->setBool("go", true);
    w.run(0.125f);
    EXPECT_EQ(w.a->currentStateName(), "B");
}

TEST(Animator, AnyStateTransitionsAndTransitionsToSelf) {
    const char* json =
        R"({"parameters": [{"name": "Hit", "type": "trigger"}, {"name": "Pain", "type": "bool"}],
        "states": [{"name": "Idle", "clip": {"length": 1, "loop": true}}, {"name": "Hit", "clip": {"length": 1}},
                   {"name": "Hurt", "clip": {"length": 1, "loop": true}}],
        "transitions": [{"from": "any", "to": "Hit", "conditions": [{"parameter": "Hit"}]},
                        {"from": "Hit", "to": "Idle", "exitTime": 1},
                        {"from": "any", "to": "Hurt", "conditions": [{"parameter": "Pain", "is": true}],
                         "canTransitionToSelf": false}]})";
    World w(json);
    w.run(0.25f);
    w.a->setTrigger("Hit");
    w.run(0.5f);
    EXPECT_EQ(w.a->currentStateName(), "Hit");
    // Hit is entered at the start of the first frame, so all four frames count towards its time.
    EXPECT_FLOAT_EQ(w.a->stateTime(), 0.5f);
    // Again while in Hit: Hit restarts (and plays this frame).
    w.a->setTrigger("Hit");
    w.run(0.125f);
    EXPECT_EQ(w.a->currentStateName(), "Hit");
    // The name is the same either way; the time tells the restart, as Hit played on would stand at
    // 0.625.
    EXPECT_FLOAT_EQ(w.a->stateTime(), 0.125f);
    // A bool held true does not restart a state that may not transition to itself.
    w.a->setBool("Pain", true);
    w.run(0.75f);
    EXPECT_EQ(w.a->currentStateName(), "Hurt");
    // Re-entering Hurt on each frame would leave 0.125 here; 0.75 shows a single entry and six
    // frames played.
    EXPECT_FLOAT_EQ(w.a->stateTime(), 0.75f);
}

TEST(Animator, SpeedScalesPlaybackAndTimeScaleZeroStopsIt) {
    struct Case {
        float animatorSpeed, stateSpeed, timeScale, expectedTime;
    };
    // The three factors multiply: expected time is 0.5 s times their product, as in 2 x 0.5 x 1
    // giving 0.5.
    for (Case c : {Case{1, 1, 1, 0.5f}, Case{2, 1, 1, 1.0f}, Case{0, 1, 1, 0}, Case{1, 2, 1, 1.0f},
                   Case{2, 0.5f, 1, 0.5f}, Case{1, 1, 0, 0}, Case{1, 1, 0.5f, 0.25f}}) {
        SCOPED_TRACE(testing::Message()
                     << c.animatorSpeed << " x " << c.stateSpeed << " at time scale " << c.timeScale);
        std::string json = R"({"states": [{"name": "A", "clip": {"length": 10}, "speed": )" +
                           std::to_string(c.stateSpeed) + "}]}";
        World w(json.c_str());
        w.a->speed = c.animatorSpeed;
        w.g.time().timeScale = c.timeScale;
        w.run(0.5f);
        EXPECT_FLOAT_EQ(w.a->stateTime(), c.expectedTime);
    }
}

TEST(Animator, DisabledAnimatorsHoldTheirState) {
    World w;
    w.run(0.25f);
    w.a->setEnabled(false);
    w.run(1.0f);
    EXPECT_EQ(w.a->currentStateName(), "Intro");
    EXPECT_FLOAT_EQ(w.a->stateTime(), 0.25f);
    // Both switches have to be on: the animator is enabled again while its object is inactive, and
    // time still stands at 0.25.
    w.a->gameObject().setActive(false);
    w.a->setEnabled(true);
    w.run(1.0f);
    EXPECT_FLOAT_EQ(w.a->stateTime(), 0.25f);
    w.a->gameObject().setActive(true);
    w.run(0.125f);
    // Play resumes where it stopped, 0.25 + 0.125, without making up for the two seconds spent
    // off.
    EXPECT_FLOAT_EQ(w.a->stateTime(), 0.375f);
}

TEST(Animator, PlayJumpsToAStateAtANormalizedTime) {
    World w;
    w.a->play("Reload", 0.5f);
    // play takes effect at once, with no frame run in between.
    EXPECT_EQ(w.a->currentStateName(), "Reload");
    EXPECT_FLOAT_EQ(w.a->normalizedTime(), 0.5f);
    eng::Log::Capture cap(w.g.log());
    w.a->play("NoSuchState");
    EXPECT_EQ(w.a->currentStateName(), "Reload");
    EXPECT_TRUE(cap.contains("no state \"NoSuchState\""));
}

TEST(Animator, UnknownParametersAreReportedOnceAndChangeNothing) {
    World w;
    eng::Log::Capture cap(w.g.log());
    for (int i = 0; i < 3; ++i) w.a->setBool("Brake", true);
    w.a->setInt("Reload", 1);  // a bool, not an int
    EXPECT_FALSE(w.a->getBool("Brake"));
    EXPECT_FALSE(w.a->getBool("Reload"));
    ASSERT_EQ(cap.errors().size(), 2u);
    EXPECT_TRUE(cap.contains("no bool parameter \"Brake\""));
    EXPECT_TRUE(cap.contains("no int parameter \"Reload\""));
}

TEST(Animator, AnimatorWithoutControllerDoesNothing) {
    eng::Game g(options());
    auto* a = g.createObject("empty")->addComponent<eng::Animator>();
    eng::Log::Capture cap(g.log());
    a->setTrigger("Shake");
    g.tick(0.125f);
    EXPECT_EQ(a->currentStateName(), "");
    // Setting a trigger and running a frame come to one error between them, and the state name
    // stays empty.
    EXPECT_EQ(cap.errors().size(), 1u);
}

TEST(Animator, AnimatorsOnUnscaledTimePlayWhileTheGameIsPaused) {
    World w;
    w.a->unscaledTime = true;
    w.g.time().timeScale = 0;
    w.run(0.5f);
    // Intro's 0.5 s run out although scaled time stands still, which moves the animator on to
    // Idle.
    EXPECT_EQ(w.a->currentStateName(), "Idle");
}

TEST(Animator, ANewControllerStartsOverInItsDefaultState) {
    World w;
    w.run(1.0f);
    ASSERT_EQ(w.a->currentStateName(), "Idle");
    // The old controller is owned by nothing else: its memory must not be mistaken for the new one.
    w.a->controller = controller(w.g, R"({"parameters": [{"name": "Open", "type": "trigger"}],
                                          "states": [{"name": "Closed"}, {"name": "Opening", "clip": {"length": 1}}],
                                          "transitions": [{"from": "Closed", "to": "Opening", "conditions": [{"parameter": "Open"}]}]})");
    // Read before another frame runs: the new default state already shows as soon as the
    // controller is assigned.
    EXPECT_EQ(w.a->currentStateName(), "Closed");
    EXPECT_FALSE(w.a->hasParameter("Shot"));
    w.a->setTrigger("Open");
    w.run(0.25f);
    EXPECT_EQ(w.a->currentStateName(), "Opening");
    // Closed hands over at the start of the first frame, so both frames count in Opening.
    EXPECT_FLOAT_EQ(w.a->stateTime(), 0.25f);
}

// A state held at its clip's end still writes its values over whatever else moved them, its time
// still runs, and a parameter that opens a transition moves it on.
TEST(Animator, AHeldClipEndKeepsItsValuesAgainstOtherWritersAndWakesOnAParameter) {
    // A's curves end at position.x 2, rotation -0 and the child inactive, all three reached at 0.5
    // s; there is no exit time, only the condition on go.
    World w(R"({"parameters": [{"name": "go", "type": "bool"}],
                "states": [{"name": "A", "clip": {"length": 0.5, "curves": [
                              {"property": "position.x", "keys": [[0, 0], [0.5, 2]]},
                              {"property": "rotation", "keys": [[0, 0], [0.5, -0.0]]},
                              {"path": "child", "property": "active", "keys": [[0, 1], [0.5, 0]]}]}},
                           {"name": "B", "clip": {"length": 1, "curves": [
                              {"property": "position.x", "keys": [[0, 5], [1, 5]]}]}}],
                "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "go", "is": true}]}]})");
    eng::GameObject& o = w.a->gameObject();
    eng::GameObject* child = w.g.createObject("child");
    child->setParent(&o, false);
    // Twice the clip length, so A has been held at its end for 0.5 s before anything interferes.
    w.run(1);
    EXPECT_EQ(o.localPosition().x, 2);
    EXPECT_TRUE(std::signbit(o.localRotation()));
    EXPECT_FALSE(child->activeSelf());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Only x has a curve: it is written back to 2 while y keeps the 1 set here.
        o.setLocalPosition({7, 1, 0});
        o.setLocalRotation(0);  // +0: only the bits tell it from the curve's -0
        child->setActive(true);
        w.run(0.125f);
        EXPECT_EQ(o.localPosition().x, 2);
        EXPECT_EQ(o.localPosition().y, 1);
        EXPECT_TRUE(std::signbit(o.localRotation()));
        EXPECT_FALSE(child->activeSelf());
    }
    // 1 + 3 x 0.125: state time goes on well past the 0.5 s clip.
    EXPECT_FLOAT_EQ(w.a->stateTime(), 1.375f);
    w.a->setBool("go", false);  // no change: still held
    w.run(0.125f);
    w.a->setBool("go", true);
    w.run(0.125f);
    EXPECT_EQ(w.a->currentStateName(), "B");
    // B's curve is 5 at both keys, so the value does not depend on how much of this frame B
    // played.
    EXPECT_EQ(o.localPosition().x, 5);
}
