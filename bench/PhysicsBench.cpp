// Physics figures: one fixed step of a scene of moving colliders.
#include <benchmark/benchmark.h>

#include "engine/core/Game.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"

namespace {

class Hits : public eng::Behaviour {
  public:
    int count = 0;
    void onTriggerEnter2D(eng::Collider2D&) override { ++count; }
};

}  // namespace

// 200 colliders (boxes and circles, a quarter of them triggers), 50 pairs of them overlapping,
// all moving 0.1 units a step as scrolling scenery does, so proxies leave their fat bounds often.
static void BM_PhysicsStep200(benchmark::State& state) {
    eng::Game g;
    std::vector<eng::GameObject*> objects;
    for (int i = 0; i < 100; ++i) {
        float x = 3.0f * float(i % 50), y = i < 50 ? 0.f : 10.f;
        for (int k = 0; k < 2; ++k) {
            auto* o = g.createObject("c");
            // The first 50 slots form touching pairs; the rest stand alone.
            float dx = i < 50 ? 0.5f * float(k) : 1.5f * float(k);
            o->setLocalPosition({x + dx, y + (i < 50 ? 0 : 5.f * float(k)), 0});
            o->setLocalRotation(float(i * 7 % 90));
            if ((i + k) % 2)
                o->addComponent<eng::BoxCollider2D>()->isTrigger = k == 0 && i % 2 == 0;
            else
                o->addComponent<eng::CircleCollider2D>()->isTrigger = k == 0 && i % 2 == 0;
            o->addComponent<Hits>();
            objects.push_back(o);
        }
    }
    auto& physics = g.system<eng::Physics2D>();
    physics.fixedStep();
    if (physics.contactCount() != 50) state.SkipWithError("expected 50 touching pairs");
    int steps = 0;
    for (auto _ : state) {
        float dx = ++steps % 1000 == 0 ? -99.9f : 0.1f;
        for (auto* o : objects) {
            auto p = o->localPosition();
            p.x += dx;
            o->setLocalPosition(p);
        }
        physics.fixedStep();
    }
    state.counters["contacts"] = double(physics.contactCount());
}
BENCHMARK(BM_PhysicsStep200);

// The same scene standing still: the cost of syncing poses and testing the pairs alone.
static void BM_PhysicsStep200Still(benchmark::State& state) {
    eng::Game g;
    for (int i = 0; i < 100; ++i)
        for (int k = 0; k < 2; ++k) {
            auto* o = g.createObject("c");
            o->setLocalPosition({3.0f * float(i % 50) + (i < 50 ? 0.5f : 1.5f) * float(k),
                                 i < 50 ? 0.f : 10.f + 5.f * float(k), 0});
            o->addComponent<eng::BoxCollider2D>();
        }
    auto& physics = g.system<eng::Physics2D>();
    for (auto _ : state) physics.fixedStep();
    state.counters["contacts"] = double(physics.contactCount());
}
BENCHMARK(BM_PhysicsStep200Still);

// A touch's point ray cast among the same 200 colliders.
static void BM_OverlapPoint200(benchmark::State& state) {
    eng::Game g;
    for (int i = 0; i < 200; ++i) {
        auto* o = g.createObject("c");
        o->setLocalPosition({float(i % 20), float(i / 20), 0});
        o->addComponent<eng::BoxCollider2D>()->size = {1.5f, 1.5f};
    }
    auto& physics = g.system<eng::Physics2D>();
    physics.fixedStep();
    float x = 0;
    for (auto _ : state) {
        x = x > 19 ? 0 : x + 0.37f;
        benchmark::DoNotOptimize(physics.overlapPoint({x, 4.5f}));
    }
}
BENCHMARK(BM_OverlapPoint200);
