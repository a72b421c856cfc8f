/*
 * Gives physics tests a small scene kit: helpers place objects, attach colliders and recorders,
 * and advance the game. When a contact callback fires during a step, the recorder adds a line to
 * the journal, which the test can then compare with what it expects.
 */
#pragma once
// A behaviour that writes every contact it hears into a shared journal: "self<-other:kind".
#include <string>
#include <vector>

#include "engine/core/Game.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"

namespace physicstest {

using Journal = std::vector<std::string>;

class ContactRecorder : public eng::Behaviour {
  public:
    // Not owned, so it must outlive the recorder. Several recorders may share one, which keeps
    // their contacts in the order they were heard.
    Journal* journal = nullptr;
    std::string label;
    bool destroyOtherOnContact = false;

    void record(eng::Collider2D& other, const char* kind) {
        // Written before the destroy request below, while the other object's name can still be
        // read.
        if (journal) journal->push_back(label + "<-" + other.gameObject().name() + ":" + kind);
        if (destroyOtherOnContact) game().destroy(&other.gameObject());
    }
    void onTriggerEnter2D(eng::Collider2D& other) override { record(other, "trigger"); }
    void onCollisionEnter2D(eng::Collider2D& other) override { record(other, "collision"); }
};

inline eng::GameObject* object(eng::Game& g, const std::string& name, eng::Vec2 at,
                               eng::GameObject* parent = nullptr) {
    auto* o = g.createObject(name, parent);
    o->setLocalPosition({at.x, at.y, 0});
    return o;
}

inline eng::BoxCollider2D* box(eng::GameObject* o, eng::Vec2 size = {1, 1}, bool trigger = false) {
    auto* c = o->addComponent<eng::BoxCollider2D>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
}

inline eng::CircleCollider2D* circle(eng::GameObject* o, float radius = 0.5f, bool trigger = false) {
    auto* c = o->addComponent<eng::CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
}

inline ContactRecorder* recorder(eng::GameObject* o, Journal& j, std::string label = "") {
    auto* r = o->addComponent<ContactRecorder>();
    r->journal = &j;
    // Copied here, so renaming the object later doesn't change its label in the journal.
    r->label = label.empty() ? o->name() : label;
    return r;
}

// One frame holding exactly one fixed step.
inline void step(eng::Game& g) {
    g.tick(eng::Time::kFixedDeltaTime);
}

}  // namespace physicstest
