/*
 * Lets a test build an animated object in a few calls and read back what its events did:
 * controller() turns JSON text into an asset, animator() attaches it to an object, and probe()
 * adds a receiver that writes to a Journal owned by the test.
 */
#pragma once
// Worlds, controllers from inline JSON, and a behaviour that notes the animation events it gets.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Game.hpp"

namespace animtest {

using Journal = std::vector<std::string>;

inline eng::GameOptions options() {
    eng::GameOptions o;
    o.contentDir = RG_SOURCE_DIR "/content";
    return o;
}

inline eng::Asset<eng::AnimatorController> controller(eng::Game& g, const std::string& json) {
    // The last argument lets the JSON contain comments. The fixed name stands in for a file path
    // in error messages, where tests look for it.
    auto c = eng::AnimatorController::fromJson(nlohmann::json::parse(json, nullptr, true, true), g.assets(),
                                               "test.controller.json");
    return {std::move(c), "test.controller.json"};
}

inline eng::Animator* animator(eng::GameObject* o, eng::Asset<eng::AnimatorController> c) {
    auto* a = o->addComponent<eng::Animator>();
    a->controller = std::move(c);
    return a;
}

// Declares the operations animation events call, and writes "name@state-time" per call.
class EventProbe : public eng::Behaviour {
  public:
    // Not owned, so it must outlive the probe's last event; while null, notes are dropped.
    Journal* journal = nullptr;
    std::string label;
    eng::Animator* animator = nullptr;

    void note(const std::string& what) {
        // With the label "second", a shoot event is written as "second.shoot", which tells two
        // probes on one object apart.
        if (journal) journal->push_back((label.empty() ? "" : label + ".") + what);
    }
    void fields(eng::Fields& f) override {
        f.op("shoot", &EventProbe::shoot).op("shootIs", &EventProbe::shootIs).op("mark", &EventProbe::mark);
    }
    void shoot() { note("shoot"); }
    void shootIs(bool on) { note(on ? "shootIs(true)" : "shootIs(false)"); }
    void mark() { note("mark"); }
};

inline EventProbe* probe(eng::GameObject* o, Journal& j, std::string label = "") {
    auto* p = o->addComponent<EventProbe>();
    p->journal = &j;
    p->label = std::move(label);
    return p;
}

}  // namespace animtest
