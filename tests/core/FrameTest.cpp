#include <gtest/gtest.h>

#include "Probe.hpp"
#include "engine/core/Game.hpp"

using namespace coretest;

namespace {

// Clones a second probe from inside its own start.
class Spawner : public Probe {
  public:
    void start() override {
        Probe::start();
        auto* o = game().createObject("child");
        auto* p = o->addComponent<Probe>();
        p->journal = journal;
        p->label = "spawned";
    }
};

class SequenceNoter : public Probe {
  public:
    void start() override {
        Probe::start();
        startSequence(run());
    }
    eng::Sequence run() {
        for (;;) {
            co_await eng::nextFrame();
            note("sequence");
        }
    }
};

}  // namespace

TEST(Frame, StartRunsBeforeFirstFixedUpdateAndUpdateInCreationOrder) {
    Journal j;  // outlives the world, whose teardown still writes to it
    eng::Game g;
    probe(g, j, "a");
    probe(g, j, "b");
    EXPECT_EQ(j, (Journal{"a.awake", "a.onEnable", "b.awake", "b.onEnable"}));  // inside createObject
    j.clear();
    g.tick(0.02f);
    EXPECT_EQ(j, (Journal{"a.start", "b.start", "a.fixedUpdate", "b.fixedUpdate", "a.update", "b.update"}));
}

TEST(Frame, SequencesResumeAfterUpdates) {
    Journal j;  // outlives the world, whose teardown still writes to it
    eng::Game g;
    auto* o = g.createObject("s");
    auto* p = o->addComponent<SequenceNoter>();
    p->journal = &j;
    p->logFrames = true;
    p->label = "s";
    g.tick(0.02f);
    j.clear();
    g.tick(0.02f);
    EXPECT_EQ(j, (Journal{"s.fixedUpdate", "s.update", "s.sequence"}));
}

TEST(Frame, ObjectClonedInStartStartsTheSameFrame) {
    Journal j;  // outlives the world, whose teardown still writes to it
    eng::Game g;
    auto* o = g.createObject("spawner");
    auto* s = o->addComponent<Spawner>();
    s->journal = &j;
    s->label = "spawner";
    j.clear();
    g.tick(0.02f);
    ASSERT_GE(indexOf(j, "spawned.start"), 0);
    EXPECT_LT(indexOf(j, "spawned.start"), indexOf(j, "spawner.fixedUpdate"));
    EXPECT_EQ(count(j, "spawned.update"), 1);
}

TEST(Frame, TimeClampsAndScales) {
    eng::Game g;
    g.tick(5.0f);
    EXPECT_FLOAT_EQ(g.time().unscaledDeltaTime, 1.0f / 3.0f);
    g.time().timeScale = 0.5f;
    g.tick(0.1f);
    EXPECT_FLOAT_EQ(g.time().deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(g.time().unscaledDeltaTime, 0.1f);
    EXPECT_EQ(g.time().frameCount, 2u);
}

TEST(Frame, FixedStepsFollowScaledTimeAndStopAtScaleZero) {
    Journal j;  // outlives the world, whose teardown still writes to it
    eng::Game g;
    auto* p = probe(g, j, "p");
    (void)p;
    for (int i = 0; i < 60; ++i) g.tick(1.0f / 60);
    EXPECT_EQ(count(j, "p.fixedUpdate"), 50);  // one second of 0.02 s steps
    EXPECT_EQ(count(j, "p.update"), 60);
    j.clear();
    g.time().timeScale = 0;
    for (int i = 0; i < 30; ++i) g.tick(1.0f / 60);
    EXPECT_EQ(count(j, "p.fixedUpdate"), 0);
    EXPECT_EQ(count(j, "p.update"), 30);  // per-frame work goes on while paused
    EXPECT_EQ(g.time().deltaTime, 0);
}

TEST(Frame, DisabledBehaviourStartsOnlyOnceEnabled) {
    Journal j;  // outlives the world, whose teardown still writes to it
    eng::Game g;
    auto* p = probe(g, j, "p");
    p->setEnabled(false);
    g.tick(0.02f);
    EXPECT_EQ(count(j, "p.start"), 0);
    EXPECT_EQ(count(j, "p.update"), 0);
    p->setEnabled(true);
    g.tick(0.02f);
    EXPECT_EQ(count(j, "p.start"), 1);
    EXPECT_EQ(count(j, "p.update"), 1);
    EXPECT_EQ(count(j, "p.onEnable"), 2);
    EXPECT_EQ(count(j, "p.onDisable"), 1);
}

TEST(Frame, InactiveObjectWakesWhenActivated) {
    Journal j;  // outlives the world, whose teardown still writes to it
    eng::Game g;
    auto* parent = g.createObject("parent");
    parent->setActive(false);
    auto* p = probe(g, j, "p", parent);
    EXPECT_FALSE(p->gameObject().activeInHierarchy());
    EXPECT_TRUE(j.empty());
    g.tick(0.02f);
    EXPECT_TRUE(j.empty());
    parent->setActive(true);
    EXPECT_EQ(j, (Journal{"p.awake", "p.onEnable"}));
    parent->setActive(false);
    EXPECT_EQ(j.back(), "p.onDisable");
}
