/*
 * Checks when clip events fire and what they may do to the animator that fires them. A controller
 * is built from JSON, an animator plays it, and each event calls the operations of that name on
 * the object's behaviours, which in these tests mostly write to a shared Journal. Tests advance
 * the game by frames of known length and compare the journal with the expected calls in order.
 * Interrupter's operations change state, switch off the animator or destroy the object in the
 * middle of an event.
 */
#include <gtest/gtest.h>

#include "AnimTestKit.hpp"

using namespace animtest;

namespace {

// Moves its animator elsewhere, or destroys its object, from inside an event.
class Interrupter : public eng::Behaviour {
  public:
    // Must be set before the first tick, since each operation writes to it without a check.
    Journal* journal = nullptr;
    void fields(eng::Fields& f) override {
        f.op("jump", &Interrupter::jump)
            .op("vanish", &Interrupter::vanish)
            .op("turnOffAnimator", &Interrupter::turnOff);
    }
    void turnOff() {
        journal->push_back("turnOffAnimator");
        getComponent<eng::Animator>()->setEnabled(false);
    }
    void jump() {
        journal->push_back("jump");
        getComponent<eng::Animator>()->play("Other");
    }
    void vanish() {
        journal->push_back("vanish");
        game().destroy(&gameObject());
    }
};

struct World {
    eng::Game g{options()};
    Journal j;
    eng::GameObject* o = nullptr;
    eng::Animator* a = nullptr;
    explicit World(const std::string& json) {
        o = g.createObject("gunner");
        probe(o, j);
        a = animator(o, controller(g, json));
    }
    void run(float seconds, float frame = 0.125f) {
        // The small margin keeps float error from adding a frame: 0.5 s at 0.125 s gives 4 ticks.
        for (float t = 0; t + 1e-6f < seconds; t += frame) g.tick(frame);
    }
};

// Takes the events as a raw JSON array and splices them into a one-state controller whose clip
// loops.
std::string looping(const std::string& events, float length = 1) {
    return R"({"states": [{"name": "A", "clip": {"length": )" + std::to_string(length) +
           R"(, "loop": true, "events": )" + events + "}}]}";
}

}  // namespace

TEST(AnimationEvents, FireOnceEachTimePlaybackCrossesThemAndAgainEachLoop) {
    World w(looping(
        R"([{"time": 0.25, "function": "shoot"}, {"time": 0.75, "function": "shootIs", "bool": true}])"));
    w.run(0.5f);
    EXPECT_EQ(w.j, (Journal{"shoot"}));
    // From 0.5 s to 2 s playback crosses 0.75, 1.25 and 1.75, giving three more calls.
    w.run(1.5f);
    EXPECT_EQ(w.j, (Journal{"shoot", "shootIs(true)", "shoot", "shootIs(true)"}));
}

TEST(AnimationEvents, SeveralInOneLongFrameFireInOrder) {
    World w(looping(R"([{"time": 0.05, "function": "shoot"}, {"time": 0.1, "function": "mark"},
                        {"time": 0.15, "function": "shootIs", "bool": false}])"));
    w.g.tick(0.3f);
    EXPECT_EQ(w.j, (Journal{"shoot", "mark", "shootIs(false)"}));
}

TEST(AnimationEvents, ALongFrameOverSeveralLoopsFiresOncePerLoop) {
    World w(looping(R"([{"time": 0.05, "function": "shoot"}])", 0.1f));
    w.g.tick(0.3f);
    // The 0.1 s clip reaches its event at 0.05, 0.15 and 0.25 s within the one tick.
    EXPECT_EQ(w.j.size(), 3u);
    // And at speed 2 the same frame covers six loops.
    w.a->speed = 2;
    // 0.3 s at double speed is 0.6 s of playback, so 6 calls join the earlier 3.
    w.g.tick(0.3f);
    EXPECT_EQ(w.j.size(), 9u);
}

TEST(AnimationEvents, NoneWhileTimeIsStoppedNotEvenAtAStatesStart) {
    World w(looping(R"([{"time": 0, "function": "mark"}, {"time": 0.5, "function": "shoot"}])"));
    w.g.time().timeScale = 0;
    w.run(2.0f);
    EXPECT_TRUE(w.j.empty());
    w.g.time().timeScale = 1;
    w.run(0.125f);
    EXPECT_EQ(w.j, (Journal{"mark"}));  // the start of the first loop, once
    w.run(1.0f);
    // At 1.125 s in all: 0 and 1.0 reach mark, 0.5 reaches shoot.
    EXPECT_EQ(w.j, (Journal{"mark", "shoot", "mark"}));
}

TEST(AnimationEvents, OneShotClipsFireOnceAndStatesPassedThroughInAFrameFireTheirs) {
    World w(
        R"({"states": [{"name": "Draw", "clip": {"length": 0.2, "events": [{"time": 0.1, "function": "shoot"},
                                                                             {"time": 0.2, "function": "mark"}]}},
                          {"name": "Ready", "clip": {"length": 1, "events": [{"time": 0.05, "function": "shootIs", "bool": true}]}}],
                "transitions": [{"from": "Draw", "to": "Ready", "exitTime": 1}]})");
    w.g.tick(0.3f);  // Draw ends at 0.2 (its last event included), Ready plays 0.1 of itself
    EXPECT_EQ(w.j, (Journal{"shoot", "mark", "shootIs(true)"}));
    // Neither clip loops, so 3 s more must add nothing.
    w.run(3.0f);
    EXPECT_EQ(w.j.size(), 3u);
}

TEST(AnimationEvents, EveryBehaviourOnTheObjectThatDeclaresTheOperationIsCalled) {
    World w(looping(R"([{"time": 0.1, "function": "shoot"}])"));
    probe(w.o, w.j, "second");
    w.run(0.125f);
    EXPECT_EQ(w.j, (Journal{"shoot", "second.shoot"}));
}

TEST(AnimationEvents, AnEventThatChangesStateEndsTheOldStatesEvents) {
    eng::Game g(options());
    Journal j;
    auto* o = g.createObject("figure");
    o->addComponent<Interrupter>()->journal = &j;
    probe(o, j);
    animator(o, controller(g, R"({"states": [
        {"name": "A", "clip": {"length": 1, "events": [{"time": 0.1, "function": "jump"}, {"time": 0.2, "function": "shoot"}]}},
        {"name": "Other", "clip": {"length": 1, "events": [{"time": 0.05, "function": "mark"}]}}]})"));
    // The frame is long enough to reach shoot at 0.2, so its absence shows that the jump at 0.1
    // cut the old state's events short.
    g.tick(0.3f);
    // Playback stops for the frame at the jump; Other starts on the next frame.
    EXPECT_EQ(j, (Journal{"jump"}));
    g.tick(0.125f);
    EXPECT_EQ(j, (Journal{"jump", "mark"}));
}

TEST(AnimationEvents, AnEventThatSwitchesTheAnimatorOffEndsItsPlayback) {
    eng::Game g(options());
    Journal j;
    auto* o = g.createObject("page");
    o->addComponent<Interrupter>()->journal = &j;
    probe(o, j);
    auto* a = animator(
        o,
        controller(
            g, looping(
                   R"([{"time": 0.1, "function": "turnOffAnimator"}, {"time": 0.2, "function": "shoot"}])")));
    // The first tick alone would pass shoot at 0.2; the second shows that nothing resumes later.
    g.tick(0.3f);
    g.tick(0.3f);
    EXPECT_EQ(j, (Journal{"turnOffAnimator"}));
    EXPECT_FALSE(a->enabled());
}

TEST(AnimationEvents, AnEventMayDestroyItsOwnObject) {
    eng::Game g(options());
    Journal j;
    auto* o = g.createObject("wreck");
    o->addComponent<Interrupter>()->journal = &j;
    probe(o, j);
    animator(o,
             controller(
                 g, looping(R"([{"time": 0.1, "function": "vanish"}, {"time": 0.2, "function": "shoot"}])")));
    g.tick(0.3f);
    g.tick(0.3f);
    EXPECT_EQ(j, (Journal{"vanish"}));
    EXPECT_EQ(g.objectCount(), 0u);
}

TEST(AnimationEvents, AnEventWithoutReceiverIsReportedOnce) {
    eng::Game g(options());
    auto* a = animator(g.createObject("mute"),
                       controller(g, looping(R"([{"time": 0.1, "function": "Breakready"}])")));
    eng::Log::Capture cap(g.log());
    // 2.5 s of a 1 s loop cross the event three times, at 0.1, 1.1 and 2.1, yet one error is
    // expected.
    for (int i = 0; i < 20; ++i) g.tick(0.125f);
    ASSERT_EQ(cap.errors().size(), 1u);
    EXPECT_TRUE(cap.contains("\"Breakready\" has no receiver"));
    EXPECT_EQ(a->currentStateName(), "A");
}

namespace {
// Counts the shots its own animator's events call on it.
class Tally : public eng::Behaviour {
  public:
    int shots = 0;
    void fields(eng::Fields& f) override { f.op("shoot", &Tally::shoot); }
    void shoot() { ++shots; }
};
}  // namespace

TEST(AnimationEvents, ARecycledCloneAnimatesItsNewLifeFromTheStart) {
    eng::Game g(options());
    auto held = std::make_shared<eng::Template>("templates/flare.json");
    eng::Template& t = *held;
    g.assets().put<eng::Template>(t.path(), held);  // the cache's, as the game's are: only those are pooled
    auto* root = t.createObject("Flare");
    t.createObject("Spark", root);
    root->addComponent<Tally>();
    root->addComponent<eng::Animator>()->controller = controller(g, R"({"states": [{"name": "A", "clip": {
        "length": 1, "loop": true, "events": [{"time": 0.25, "function": "shoot"}],
        "curves": [{"path": "Spark", "property": "position.x", "keys": [[0, 0], [1, 10]]}]}}]})");
    // The floats are compared exactly; this works because both clones play the same frame lengths
    // from the same start.
    struct Seen {
        int shots;
        float sparkX;
        bool operator==(const Seen&) const = default;
    };
    // Runs on from wherever the clone is, so shots is the total since it began, not the count for
    // these frames.
    auto play = [&](eng::GameObject* o, int frames) {
        for (int i = 0; i < frames; ++i) g.tick(0.125f);
        return Seen{o->getComponent<Tally>()->shots, o->findChild("Spark")->localPosition().x};
    };
    auto* first = g.instantiate(t, {});
    // Initialized left to right: early is taken after 3 frames, late after 7. The shot at 0.25 s
    // falls within early, so both hold 1.
    const Seen early = play(first, 3), late = play(first, 4);
    EXPECT_EQ(late.shots, 1);
    g.destroy(first);
    g.tick(0.125f);
    // The next clone takes the first's memory, animator and all, and plays exactly as it did.
    auto* next = g.instantiate(t, {});
    // Without the same address the clone would not be a recycled one and the comparisons below
    // would prove little.
    ASSERT_EQ(next, first);
    // A shot count carried over from the first life would give 2 here instead of 1.
    EXPECT_EQ(play(next, 3), early);
    EXPECT_EQ(play(next, 4), late);
}
