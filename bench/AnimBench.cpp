// Animation figures: animators and particle systems advancing one frame.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/anim/SpriteRenderer.hpp"
#include "engine/core/Game.hpp"

namespace {

// Stands in for a game script on each car: the Drive clip's event names the function "step", and
// fields() registers the method under that same string, so the two must stay equal.
class Receiver : public eng::Behaviour {
  public:
    int calls = 0;
    void fields(eng::Fields& f) override { f.op("step", &Receiver::step); }
    void step() { ++calls; }
};

// A car's wheel spin and bounce, a body colour pulse, an event each loop, and a bool-driven brake
// state: what a vehicle's animators do every frame.
const char* kController = R"({
  "parameters": [{"name": "Brake", "type": "bool"}, {"name": "Damage", "type": "trigger"}],
  "states": [
    {"name": "Drive", "clip": {"length": 0.5, "loop": true,
      "curves": [{"path": "Wheel", "property": "rotation", "keys": [[0, 0], [0.5, -360]]},
                 {"path": "Wheel", "property": "position.y", "keys": [[0, 0], [0.25, 0.02], [0.5, 0]]},
                 {"property": "color.a", "keys": [[0, 1], [0.25, 0.8], [0.5, 1]]}],
      "events": [{"time": 0.25, "function": "step"}]}},
    {"name": "Brake", "clip": {"length": 0.5, "loop": true,
      "curves": [{"path": "Wheel", "property": "rotation", "keys": [[0, 0], [0.5, -90]]}]}},
    {"name": "Hit", "clip": {"length": 0.3}}
  ],
  "transitions": [
    {"from": "Drive", "to": "Brake", "conditions": [{"parameter": "Brake", "is": true}]},
    {"from": "Brake", "to": "Drive", "conditions": [{"parameter": "Brake", "is": false}]},
    {"from": "any", "to": "Hit", "conditions": [{"parameter": "Damage"}]},
    {"from": "Hit", "to": "Drive", "exitTime": 1}
  ]
})";

}  // namespace

static void BM_Animators500(benchmark::State& state) {
    eng::Game g;
    // Parsed once before timing starts and then shared by all 500 animators, so the measured loop
    // holds no JSON work.
    eng::Asset<eng::AnimatorController> controller(
        eng::AnimatorController::fromJson(nlohmann::json::parse(kController), g.assets(),
                                          "bench.controller.json"),
        "bench.controller.json");
    std::vector<eng::Animator*> animators;
    for (int i = 0; i < 500; ++i) {
        auto* car = g.createObject("car");
        car->addComponent<eng::SpriteRenderer>();
        car->addComponent<Receiver>();
        // The name must match the "Wheel" path in the clips' curves. The color.a curve has no path
        // and is meant for the car itself, hence its SpriteRenderer.
        g.createObject("Wheel", car);
        auto* a = car->addComponent<eng::Animator>();
        a->controller = controller;
        // Speeds run from 0.5 (i % 7 is 0) to 2.0 (i % 7 is 6), so the cars do not all loop on the
        // same frame.
        a->speed = 0.5f + float(i % 7) * 0.25f;
        animators.push_back(a);
    }
    auto& system = g.system<eng::AnimationSystem>();
    int frame = 0;
    for (auto _ : state) {
        // A few animators change parameters each frame, as the game does.
        ++frame;
        // Each animator's turn comes every 500 frames, and 500 is not a multiple of 3, so its
        // Brake value varies: animator 1 gets false at frame 1, true at 501 and false at 1001.
        animators[size_t(frame % 500)]->setBool("Brake", frame % 3 == 0);
        // 7 shares no factor with 500, so 500 frames reach every animator once, mostly a different
        // one from the Brake line's: frame 72 gives 504 % 500, animator 4.
        animators[size_t(frame * 7 % 500)]->setTrigger("Damage");
        system.advance(1 / 60.f);
    }
}
BENCHMARK(BM_Animators500);

// Twenty smoke and dust emitters at about 40 live particles each.
static void BM_Particles20x40(benchmark::State& state) {
    eng::Game g;
    for (int i = 0; i < 20; ++i) {
        auto* p = g.createObject("smoke")->addComponent<eng::ParticleSystem>();
        // 40 particles a second living 1 second on average gives the 40 or so alive at once.
        p->rateOverTime = 40;
        p->startLifetime = {0.8f, 1.2f};
        p->startSpeed = {0.5f, 1.5f};
        p->gravity = {0.5f, 0.2f};
        p->colorOverLifetime = {{1, 1, 1, 0.8f}, {1, 1, 1, 0}};
    }
    auto& system = g.system<eng::AnimationSystem>();
    // Two simulated seconds outlast the longest lifetime of 1.2, so births and deaths balance
    // before timing starts.
    for (int i = 0; i < 120; ++i) system.advance(1 / 60.f);
    for (auto _ : state) system.advance(1 / 60.f);
}
BENCHMARK(BM_Particles20x40);
