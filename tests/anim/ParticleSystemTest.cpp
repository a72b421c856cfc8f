/*
 * Checks how a particle system emits, ages, moves and stops, mostly by counting live particles
 * after a known stretch of time. World applies a test's settings before the system is first
 * enabled, then ticks the game in fixed frames. Expected counts follow from rate, bursts, lifetime
 * and cap, so changing one of these or the run time changes the numbers below. The seed test
 * builds its own games, because the seed is a game option.
 */
#include <gtest/gtest.h>

#include "AnimTestKit.hpp"
#include "engine/anim/ParticleSystem.hpp"

using namespace animtest;

namespace {

struct World {
    eng::Game g{options()};
    eng::ParticleSystem* p = nullptr;
    // Calls setup while the object is inactive, so playOnAwake and the other settings are in place
    // when activation enables the system. The 10 s lifetime comes first so that setup can replace
    // it; it keeps particles from dying in tests that count emission. Calling an empty
    // std::function would throw, hence the check.
    explicit World(std::function<void(eng::ParticleSystem&)> setup = {}) {
        auto* o = g.createObject("smoke");
        // Configure before the first enable, as content loading does.
        o->setActive(false);
        p = o->addComponent<eng::ParticleSystem>();
        p->startLifetime = {10, 10};
        if (setup) setup(*p);
        o->setActive(true);
    }
    void run(float seconds, float frame = 0.125f) {
        for (float t = 0; t + 1e-6f < seconds; t += frame) g.tick(frame);
    }
};

}  // namespace

TEST(Particles, EmitAtTheirRateAndDieAtTheEndOfTheirLives) {
    World w([](eng::ParticleSystem& p) {
        p.rateOverTime = 10;
        p.startLifetime = {0.5f, 0.5f};
    });
    w.run(0.375f);
    // 0.375 s at 10 per second is 3.75, and only whole particles appear.
    EXPECT_EQ(w.p->particleCount(), 3u);
    w.run(2.0f);
    // Steady state: half a second's worth alive.
    EXPECT_EQ(w.p->particleCount(), 5u);
    for (const auto& particle : w.p->particles()) EXPECT_LT(particle.age, 0.5f);
}

TEST(Particles, BurstsFireEachCycleAndMaxParticlesCaps) {
    World w([](eng::ParticleSystem& p) {
        p.rateOverTime = 0;
        p.bursts = {{0, 5}, {0.5f, 3}};
    });
    w.run(0.125f);
    EXPECT_EQ(w.p->particleCount(), 5u);
    w.run(0.5f);
    EXPECT_EQ(w.p->particleCount(), 8u);
    w.run(1.5f);  // to 2.125 s: bursts at 1, 1.5 and 2
    // 8 + 5 + 3 + 5: the burst list starts again every second.
    EXPECT_EQ(w.p->particleCount(), 21u);
    w.p->maxParticles = 25;
    // The bursts at 2.5 and 3 s would raise 21 to 29, but the cap lets in only 4 of those 8.
    w.run(1.0f);
    EXPECT_EQ(w.p->particleCount(), 25u);
    // However large the rate, the cap holds and nothing overflows.
    w.p->rateOverTime = 1e30f;
    w.p->bursts = {{0, 2000000000}};
    w.p->maxParticles = 100;
    w.run(1.0f);
    EXPECT_EQ(w.p->particleCount(), 100u);
}

TEST(Particles, ANonLoopingSystemStopsEmittingAndEndsWhenItsParticlesDie) {
    World w([](eng::ParticleSystem& p) {
        p.looping = false;
        p.duration = 0.5f;
        p.rateOverTime = 0;
        p.bursts = {{0, 10}};
        p.startLifetime = {1, 1};
    });
    w.run(0.625f);
    // Emission ended at 0.5 s, yet the system counts as playing until its particles, which live
    // for 1 s, are gone.
    EXPECT_TRUE(w.p->isPlaying());
    EXPECT_FALSE(w.p->isEmitting());
    EXPECT_EQ(w.p->particleCount(), 10u);
    w.run(0.5f);
    EXPECT_EQ(w.p->particleCount(), 0u);
    EXPECT_FALSE(w.p->isPlaying());
    EXPECT_FALSE(w.p->isAlive());
    // Played again (an explosion on the next death), it bursts again.
    w.p->play();
    w.run(0.125f);
    EXPECT_EQ(w.p->particleCount(), 10u);
}

TEST(Particles, StopPlayAndPlayOnAwake) {
    World w([](eng::ParticleSystem& p) {
        p.playOnAwake = false;
        p.rateOverTime = 8;
    });
    w.run(1.0f);
    EXPECT_FALSE(w.p->isPlaying());
    EXPECT_EQ(w.p->particleCount(), 0u);
    w.p->play();
    w.run(1.0f);
    EXPECT_EQ(w.p->particleCount(), 8u);
    w.p->stop();
    // An explicit stop ends isPlaying at once, unlike running out of duration, while isAlive stays
    // true for the particles that remain.
    EXPECT_FALSE(w.p->isPlaying());
    EXPECT_TRUE(w.p->isAlive());
    w.run(1.0f);
    EXPECT_EQ(w.p->particleCount(), 8u);  // no more emitted, the old ones live on
    w.p->stop(true);
    EXPECT_EQ(w.p->particleCount(), 0u);
}

TEST(Particles, StandStillAtTimeScaleZero) {
    World w([](eng::ParticleSystem& p) {
        p.rateOverTime = 8;
        p.startSpeed = {1, 1};
    });
    w.run(0.5f);
    // A copy by value, so that the later frames cannot alter what is compared. Exact equality is
    // right here, since no step at all may be applied.
    auto before = std::vector<eng::Particle>(w.p->particles().begin(), w.p->particles().end());
    w.g.time().timeScale = 0;
    w.run(1.0f);
    ASSERT_EQ(w.p->particleCount(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(w.p->particles()[i].position, before[i].position);
        EXPECT_EQ(w.p->particles()[i].age, before[i].age);
    }
}

TEST(Particles, MoveAlongTheEmitterDirectionAndChangeOverLife) {
    World w([](eng::ParticleSystem& p) {
        p.rateOverTime = 0;
        p.bursts = {{0, 1}};
        p.duration = 10;
        p.startLifetime = {1, 1};
        p.startSpeed = {2, 2};
        p.startSize = {0.4f, 0.4f};
        p.direction = 0;  // along the object's x, which is turned to world up
        p.spread = 0;
        p.startColor = {1, 0.5f, 0, 1};
        p.colorOverLifetime = {{1, 1, 1, 1}, {1, 1, 1, 0}};
        p.sizeOverLifetime = {1, 0};
        p.gameObject().setLocalPosition({3, 1, 0});
        p.gameObject().setLocalRotation(90);
    });
    w.run(0.125f);  // emitted
    // The first frame leaves the particle at age 0, so this is half of its 1 s life: 0.5 s at
    // speed 2 lifts y from 1 to 2, alpha falls to 0.5 and size to 0.4 x 0.5 = 0.2.
    w.run(0.5f);
    ASSERT_EQ(w.p->particleCount(), 1u);
    const eng::Particle& q = w.p->particles()[0];
    EXPECT_NEAR(q.position.x, 3, 1e-4);
    EXPECT_NEAR(q.position.y, 2, 1e-4);
    EXPECT_NEAR(q.color.a, 0.5f, 1e-4);
    EXPECT_NEAR(q.color.g, 0.5f, 1e-4);
    EXPECT_NEAR(q.size, 0.2f, 1e-4);
}

TEST(Particles, TheSameSeedGivesTheSameParticles) {
    auto positions = [](uint64_t seed) {
        eng::GameOptions o = options();
        o.seed = seed;
        eng::Game g(o);
        auto* p = g.createObject("sparks")->addComponent<eng::ParticleSystem>();
        p->startSpeed = {1, 5};
        p->rateOverTime = 40;
        for (int i = 0; i < 10; ++i) g.tick(0.05f);
        std::vector<float> out;
        // Folds x and y into one number, so a change in either normally shows.
        for (auto& q : p->particles()) out.push_back(q.position.x + 7 * q.position.y);
        return out;
    };
    EXPECT_EQ(positions(7), positions(7));
    EXPECT_NE(positions(7), positions(8));
}
