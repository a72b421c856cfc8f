#pragma once
// Test behaviours that write what happens to them into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"

namespace coretest {

using Journal = std::vector<std::string>;

class Probe : public eng::Behaviour {
  public:
    // New probes write here from their awake on (set by probe() before the component is added).
    static inline Journal* nextJournal = nullptr;
    static inline std::string nextLabel = "p";
    Journal* journal = nextJournal;
    std::string label = nextLabel;
    bool logFrames = true;  // update/fixedUpdate entries

    void note(const std::string& what) {
        if (journal) journal->push_back(label + "." + what);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override {
        if (logFrames) note("update");
    }
    void fixedUpdate() override {
        if (logFrames) note("fixedUpdate");
    }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
};

inline Probe* probe(eng::Game& g, Journal& j, const std::string& label, eng::GameObject* parent = nullptr) {
    auto* o = g.createObject(label, parent);
    Probe::nextJournal = &j;
    Probe::nextLabel = label;
    auto* p = o->addComponent<Probe>();
    Probe::nextJournal = nullptr;
    Probe::nextLabel = "p";
    return p;
}

inline int count(const Journal& j, const std::string& entry) {
    int n = 0;
    for (auto& e : j) n += e == entry;
    return n;
}

inline long indexOf(const Journal& j, const std::string& entry) {
    for (size_t i = 0; i < j.size(); ++i)
        if (j[i] == entry) return long(i);
    return -1;
}

}  // namespace coretest
