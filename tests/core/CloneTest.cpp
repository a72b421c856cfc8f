#include <gtest/gtest.h>

#include "Probe.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"

using namespace coretest;

namespace {

struct Stat {
    int level = 0;
    float bonus = 0;
    void fields(eng::Fields& f) { f.field("level", level).field("bonus", bonus); }
};

// A behaviour with every kind of field, to check that clones copy values and remap references.
class Rig : public eng::Behaviour {
  public:
    int count = 0;
    std::string label;
    eng::Vec3 offset;
    eng::Ref<eng::GameObject> part;     // inside the template: must point into the clone
    eng::Ref<eng::GameObject> outside;  // outside: must keep its target
    eng::Ref<Rig> peer;                 // a component inside the template
    std::vector<eng::Ref<eng::GameObject>> parts;
    std::vector<Stat> stats;
    bool partSetAtAwake = false;

    void fields(eng::Fields& f) override {
        f.field("count", count)
            .field("label", label)
            .field("offset", offset)
            .field("part", part)
            .field("outside", outside)
            .field("peer", peer)
            .field("parts", parts)
            .field("stats", stats);
    }
    void awake() override { partSetAtAwake = bool(part); }
};

}  // namespace

TEST(Clone, CopiesFieldsAndRemapsInternalReferencesBeforeAwake) {
    eng::Game g;
    auto* world = g.createObject("world thing");
    eng::Template t("templates/rig.json");
    auto* root = t.createObject("Rig");
    auto* body = t.createObject("Body", root);
    auto* wheel = t.createObject("Wheel", body);
    wheel->setTag("Wheel");
    auto* rig = root->addComponent<Rig>();
    auto* inner = wheel->addComponent<Rig>();
    rig->count = 7;
    rig->label = "car";
    rig->offset = {1, 2, 3};
    rig->part = wheel;
    rig->outside = world;
    rig->peer = inner;
    rig->parts = {body, wheel, world};
    rig->stats = {{1, 0.5f}, {2, 1.5f}};

    auto* clone = g.instantiate(t, {5, -1, 0}, 15);
    auto* cr = clone->getComponent<Rig>();
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(clone->position(), (eng::Vec3{5, -1, 0}));
    EXPECT_FLOAT_EQ(clone->rotation(), 15);
    EXPECT_EQ(cr->count, 7);
    EXPECT_EQ(cr->label, "car");
    EXPECT_EQ(cr->offset, (eng::Vec3{1, 2, 3}));
    EXPECT_EQ(cr->part.get(), clone->findChild("Body/Wheel"));
    EXPECT_EQ(cr->outside.get(), world);
    EXPECT_EQ(cr->peer.get(), clone->findChild("Body/Wheel")->getComponent<Rig>());
    ASSERT_EQ(cr->parts.size(), 3u);
    EXPECT_EQ(cr->parts[0].get(), clone->child(0));
    EXPECT_EQ(cr->parts[2].get(), world);
    ASSERT_EQ(cr->stats.size(), 2u);
    EXPECT_EQ(cr->stats[1].level, 2);
    EXPECT_TRUE(cr->partSetAtAwake);
    EXPECT_EQ(g.findWithTag("Wheel"), clone->findChild("Body/Wheel"));
    EXPECT_FALSE(rig->alive() == false);  // the template is untouched
    EXPECT_EQ(rig->part.get(), wheel);
}

TEST(Clone, CloneUnderParentAndOfALiveObject) {
    Journal j;  // outlives the world, whose teardown still writes to it
    eng::Game g;
    auto* original = probe(g, j, "orig");
    auto* holder = g.createObject("holder");
    holder->setLocalPosition({10, 0, 0});
    // Journals are not fields, so clones pick up the one set for new probes.
    Probe::nextJournal = &j;
    Probe::nextLabel = "orig";
    auto* copy = g.instantiate(original->gameObject(), {12, 1, 0}, 0, holder);
    EXPECT_EQ(copy->parent(), holder);
    EXPECT_EQ(copy->localPosition(), (eng::Vec3{2, 1, 0}));
    EXPECT_EQ(count(j, "orig.awake"), 2);  // original and copy share the label
    // Clones of an inactive template object wake only when activated.
    original->gameObject().setActive(false);
    j.clear();
    auto* asleep = g.instantiate(original->gameObject(), {});
    EXPECT_TRUE(j.empty());
    asleep->setActive(true);
    EXPECT_EQ(j, (Journal{"orig.awake", "orig.onEnable"}));
    Probe::nextJournal = nullptr;
    Probe::nextLabel = "p";
}

TEST(Clone, ManyClonesEachGetTheirOwnReferences) {
    eng::Game g;
    eng::Template t("templates/pair.json");
    auto* root = t.createObject("A");
    auto* b = t.createObject("B", root);
    root->addComponent<Rig>()->part = b;
    std::vector<eng::GameObject*> clones;
    for (int i = 0; i < 20; ++i) clones.push_back(g.instantiate(t, {float(i), 0, 0}));
    for (auto* c : clones) EXPECT_EQ(c->getComponent<Rig>()->part.get(), c->child(0));
    g.destroy(clones[3]);
    EXPECT_FALSE(clones[4]->getComponent<Rig>()->part.get() == nullptr);
}

namespace {
// Clones another template from its awake, as a spawner's first shot does: a clone made while the
// world is still finishing the one it belongs to.
class Nester : public eng::Behaviour {
  public:
    static inline const eng::Template* inner = nullptr;
    eng::GameObject* made = nullptr;
    void awake() override { made = game().instantiate(*inner, {3, 0, 0}); }
};
}  // namespace

TEST(Clone, ACloneMadeInsideAnotherCloneLeavesTheOuterOneWhole) {
    eng::Game g;
    eng::Template in("templates/inner.json");
    auto* innerRoot = in.createObject("I");
    innerRoot->addComponent<Rig>()->part = in.createObject("J", innerRoot);
    eng::Template out("templates/outer.json");
    auto* outerRoot = out.createObject("O");
    outerRoot->addComponent<Nester>();
    auto* p = out.createObject("P", outerRoot);
    auto* q = out.createObject("Q", p);
    p->addComponent<Rig>()->part = q;
    Nester::inner = &in;

    auto* o = g.instantiate(out, {});
    auto* made = o->getComponent<Nester>()->made;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getComponent<Rig>()->part.get(), made->child(0));
    // The outer clone's later objects still woke, with their references into the outer clone.
    auto* rig = o->findChild("P")->getComponent<Rig>();
    EXPECT_TRUE(rig->partSetAtAwake);
    EXPECT_EQ(rig->part.get(), o->findChild("P/Q"));
    EXPECT_EQ(g.objectCount(), 5u);
    Nester::inner = nullptr;
}
