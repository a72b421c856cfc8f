// Engine core figures: event raises, tag lookup, template cloning, one frame of a busy scene.
#include <benchmark/benchmark.h>

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/EventList.hpp"
#include "engine/core/Game.hpp"

#include "Allocations.hpp"

// Counts heap allocations so a benchmark can report how many its loop makes.
static std::atomic<long> gAllocations{0};
static std::atomic<bool> gStacks{false};
long benchAllocations() {
    return gAllocations.load(std::memory_order_relaxed);
}

static void printStack() {
    // backtrace_symbols_fd writes without allocating; a nested allocation is not traced again.
    static thread_local bool inside = false;
    if (inside) return;
    inside = true;
    void* frames[32];
    int n = backtrace(frames, 32);
    static const char kHead[] = "alloc\n";
    if (write(2, kHead, sizeof kHead - 1) < 0) {
    }
    backtrace_symbols_fd(frames, n, 2);
    inside = false;
}

LoopAllocations::LoopAllocations(const benchmark::State& state)
    : before_(benchAllocations()), half_(long(state.max_iterations / 2) + 1) {
    if (!std::getenv("ROADGUN_BENCH_ALLOC_STACKS")) return;
    void* warm[1];
    backtrace(warm, 1);  // loads the unwinder now, so its own allocations are not listed
    char line[64];
    int n = std::snprintf(line, sizeof line, "run %lld\n", static_cast<long long>(state.max_iterations));
    if (write(2, line, size_t(n)) < 0) {
    }
    stacks_ = true;
    laterStacks_ = std::string(std::getenv("ROADGUN_BENCH_ALLOC_STACKS")) == "later";
    gStacks = !laterStacks_;
}

void LoopAllocations::iteration() {
    if (++seen_ != half_) return;
    atHalf_ = benchAllocations();
    if (laterStacks_) gStacks = true;
}
LoopAllocations::~LoopAllocations() {
    if (stacks_) gStacks = false;
}
void LoopAllocations::report(benchmark::State& state, const char* name) {
    const long made = benchAllocations() - before_;
    if (stacks_) gStacks = false;
    stacks_ = false;
    state.counters[name] = benchmark::Counter(double(made) / double(state.iterations()));
    if (atHalf_ >= 0 && long(state.iterations()) >= half_) {
        const long later = benchAllocations() - atHalf_;  // before the counter's name is made
        state.counters[std::string(name) + " later"] =
            benchmark::Counter(double(later) / double(long(state.iterations()) - half_ + 1));
    }
}

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gStacks.load(std::memory_order_relaxed)) printStack();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// GCC pairs the replaced new with free() and warns; the pair is consistent by construction.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

class Counter : public eng::Behaviour {
  public:
    int hits = 0;
    void onEvent() { ++hits; }
};

class Mover : public eng::Behaviour {
  public:
    float speed = 1;
    void update() override {
        auto& o = gameObject();
        auto p = o.localPosition();
        p.x -= speed * game().time().deltaTime;
        if (p.x < -20) p.x += 40;
        o.setLocalPosition(p);
    }
};

void BM_EventRaise20(benchmark::State& state) {
    eng::Game game;
    eng::EventList<> list;
    std::vector<Counter*> counters;
    for (int i = 0; i < 20; ++i) {
        auto* c = game.createObject("c")->addComponent<Counter>();
        list.add(c, &Counter::onEvent);
        counters.push_back(c);
    }
    LoopAllocations allocations(state);
    for (auto _ : state) list.raise();
    allocations.report(state, "allocs/raise");
    benchmark::DoNotOptimize(counters[0]->hits);
}
BENCHMARK(BM_EventRaise20);

void BM_FindWithTag1000(benchmark::State& state) {
    eng::Game game;
    for (int i = 0; i < 1000; ++i)
        game.createObject("o" + std::to_string(i))->setTag(i % 10 ? "Scenery" : "Enemy");
    game.createObject("player")->setTag("Player");
    for (auto _ : state) benchmark::DoNotOptimize(game.findWithTag("Player"));
}
BENCHMARK(BM_FindWithTag1000);

void BM_InstantiateDestroy10(benchmark::State& state) {
    eng::Game game;
    // In the cache, as every template the game clones is.
    auto t = std::make_shared<eng::Template>("templates/bench.json");
    auto* root = t->createObject("root");
    root->addComponent<Mover>();
    for (int i = 0; i < 9; ++i) t->createObject("part" + std::to_string(i), root)->addComponent<Counter>();
    game.assets().put<eng::Template>(t->path(), t);
    LoopAllocations allocations(state);
    for (auto _ : state) {
        allocations.iteration();
        auto* o = game.instantiate(*t, {1, 2, 0});
        game.destroy(o);
        game.flushDestroyed();
    }
    allocations.report(state, "allocs/clone");
}
BENCHMARK(BM_InstantiateDestroy10);

void BM_Frame1000Objects(benchmark::State& state) {
    eng::Game game;
    for (int i = 0; i < 1000; ++i) {
        auto* o = game.createObject("m");
        o->setLocalPosition({float(i % 40) - 20, 0, 0});
        o->addComponent<Mover>()->speed = 1 + float(i % 7);
    }
    game.tick(1.f / 60);
    for (auto _ : state) game.tick(1.f / 60);
}
BENCHMARK(BM_Frame1000Objects);

// A behaviour looking up a neighbour component every frame, as most of the game's do: one object
// with eight components, asked for one near the end and for one it does not have.
class Probe : public eng::Behaviour {};
class Absent : public eng::Behaviour {};

void BM_GetComponent(benchmark::State& state) {
    eng::Game game;
    auto* o = game.createObject("o");
    for (int i = 0; i < 7; ++i) o->addComponent<Counter>();
    o->addComponent<Probe>();
    LoopAllocations allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(o->getComponent<Probe>());
        benchmark::DoNotOptimize(o->getComponent<Absent>());
    }
    allocations.report(state);
}
BENCHMARK(BM_GetComponent);

// A six-level hierarchy moved at its root each iteration, and its leaf's world position read, as a
// gunner's muzzle is read on a moving car.
void BM_TransformDeep(benchmark::State& state) {
    eng::Game game;
    eng::GameObject* root = game.createObject("root");
    eng::GameObject* leaf = root;
    for (int i = 0; i < 5; ++i) {
        leaf = game.createObject("level" + std::to_string(i), leaf);
        leaf->setLocalPosition({0.5f, 0.25f, 0});
        leaf->setLocalRotation(7);
    }
    float x = 0;
    LoopAllocations allocations(state);
    for (auto _ : state) {
        x += 0.01f;
        root->setLocalPosition({x, 0, 0});
        benchmark::DoNotOptimize(leaf->position());
        benchmark::DoNotOptimize(leaf->rotation());
    }
    allocations.report(state);
}
BENCHMARK(BM_TransformDeep);

}  // namespace
