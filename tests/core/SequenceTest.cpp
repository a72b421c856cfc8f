/*
 * Checks when coroutine sequences run, wait and end, using a Timer whose waiting sequences record
 * the frame number of each resume. startSequence runs a body at once up to its first wait; later
 * ticks resume it until it returns, is stopped or loses its owner. The fixture steps the game in
 * frames of 1/60 s, so waits can be checked as frame counts.
 */
#include <gtest/gtest.h>

#include "Probe.hpp"
#include "engine/core/Game.hpp"

using namespace coretest;

namespace {

class Timer : public eng::Behaviour {
  public:
    std::vector<uint64_t> frames;  // frame of each step
    int steps = 0;
    bool destroySelfAtStep1 = false;
    bool stopSelfAtStep1 = false;

    eng::Sequence everyFifth() {
        steps = 1;  // runs synchronously up to the first wait
        for (;;) {
            co_await eng::waitSeconds(0.2f);
            frames.push_back(game().time().frameCount);
            ++steps;
            if (destroySelfAtStep1) {
                game().destroy(&gameObject());
                frames.push_back(999);  // the rest of this resume still runs
            }
            // Called from inside the running sequence: the body carries on to its next wait and is
            // not resumed from there.
            if (stopSelfAtStep1) stopAllSequences();
        }
    }
    eng::Sequence frameByFrame() {
        for (int i = 0; i < 3; ++i) {
            co_await eng::nextFrame();
            frames.push_back(game().time().frameCount);
        }
    }
    // The co_return is what makes this a coroutine, as it has no wait.
    eng::Sequence nothingToWait() {
        ++steps;
        co_return;
    }
};

struct SequenceFixture : ::testing::Test {
    eng::Game g;
    // Must stay declared after g, since members are initialised in order and this one uses g.
    Timer* t = g.createObject("t")->addComponent<Timer>();
    void run(int frames) {
        for (int i = 0; i < frames; ++i) g.tick(1.0f / 60);
    }
};

}  // namespace

TEST_F(SequenceFixture, RunsSynchronouslyUntilTheFirstWaitThenInScaledSeconds) {
    t->startSequence(t->everyFifth());
    EXPECT_EQ(t->steps, 1);
    run(60);
    // 0.2 s at 60 frames per second: frames 12, 24, 36, 48, 60 (within a frame's step).
    ASSERT_EQ(t->frames.size(), 5u);
    // Summing 1/60 s in floats may reach 0.2 s a frame early or late, hence the tolerance of one.
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(double(t->frames[i]), 12.0 * double(i + 1), 1.0);
    EXPECT_EQ(g.sequences().countOf(t), 1u);
}

TEST_F(SequenceFixture, TimeScaleZeroFreezesSecondsAndFrames) {
    t->startSequence(t->everyFifth());
    t->startSequence(t->frameByFrame());
    g.time().timeScale = 0;
    run(120);
    EXPECT_TRUE(t->frames.empty());
    g.time().timeScale = 1;
    run(3);
    // Paused frames still count, so the first step falls on frame 121. All three entries are from
    // frameByFrame: 3/60 s is too short for everyFifth's 0.2 s.
    EXPECT_EQ(t->frames, (std::vector<uint64_t>{121, 122, 123}));
}

TEST_F(SequenceFixture, ASequenceWithoutAWaitEndsAtOnce) {
    t->startSequence(t->nothingToWait());
    EXPECT_EQ(t->steps, 1);
    EXPECT_EQ(g.sequences().count(), 0u);
}

TEST_F(SequenceFixture, StopAllEndsEverySequenceOfTheBehaviour) {
    t->startSequence(t->everyFifth());
    t->startSequence(t->frameByFrame());
    // No tick has run yet, so both sequences are stopped at their first wait and record nothing.
    t->stopAllSequences();
    run(60);
    EXPECT_TRUE(t->frames.empty());
    EXPECT_EQ(g.sequences().count(), 0u);
}

TEST_F(SequenceFixture, ASequenceMayStopItself) {
    t->stopSelfAtStep1 = true;
    t->startSequence(t->everyFifth());
    run(60);
    EXPECT_EQ(t->frames.size(), 1u);
    EXPECT_EQ(g.sequences().count(), 0u);
}

TEST_F(SequenceFixture, EndsWithItsObjectAlsoWhenItDestroysItsOwnObject) {
    t->destroySelfAtStep1 = true;
    t->startSequence(t->everyFifth());
    eng::Ref<Timer> ref = t;
    run(60);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g.sequences().count(), 0u);
    EXPECT_EQ(g.objectCount(), 0u);
}

TEST_F(SequenceFixture, DestroyedOwnerNeverResumes) {
    t->startSequence(t->frameByFrame());
    auto* other = g.createObject("other")->addComponent<Timer>();
    other->startSequence(other->frameByFrame());
    g.destroy(&t->gameObject());
    run(5);
    // The other Timer shows that sequences did run in these frames; its three steps end by
    // themselves, which leaves no sequence at all.
    EXPECT_EQ(other->frames.size(), 3u);
    EXPECT_EQ(g.sequences().count(), 0u);
}

// An ended sequence's place (and its coroutine's memory) is taken by the next one started: that one
// runs from its own start and waits its own time.
TEST_F(SequenceFixture, ASequenceStartedAfterOneEndedWaitsItsOwnTime) {
    t->startSequence(t->frameByFrame());
    run(3);
    EXPECT_EQ(g.sequences().count(), 0u);
    t->frames.clear();
    t->startSequence(t->everyFifth());
    run(13);
    ASSERT_EQ(t->frames.size(), 1u);
    // Started after frame 3, so its 0.2 s end near frame 15; time left over from the ended
    // sequence would show as an earlier step.
    EXPECT_NEAR(double(t->frames[0]), 3.0 + 12.0, 1.0);
    t->stopAllSequences();
    t->frames.clear();
    t->steps = 0;
    t->startSequence(t->everyFifth());
    EXPECT_EQ(t->steps, 1);
    run(13);
    ASSERT_EQ(t->frames.size(), 1u);
    // 3 + 13 frames have passed at this start, so the step is due near frame 28, within the 13
    // frames just run.
    EXPECT_NEAR(double(t->frames[0]), 16.0 + 12.0, 1.0);
    EXPECT_EQ(t->steps, 2);
}
