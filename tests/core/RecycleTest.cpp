// A destroyed clone of a template comes back as that template's next clone (a bullet a shot costs
// no allocation): the next clone must be indistinguishable from a new one.
#include <gtest/gtest.h>

#include "Probe.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"

using namespace coretest;

namespace {

// Designer fields, a reference into its own clone, and state it gathers while alive.
class Shell : public eng::Behaviour {
  public:
    int damage = 0;
    eng::Ref<eng::GameObject> glow;
    int hits = 0;            // not a field: what this life did
    std::vector<int> trail;  // grows while alive
    static inline int awakes = 0;
    void fields(eng::Fields& f) override { f.field("damage", damage).field("glow", glow); }
    void awake() override { ++awakes; }
    void update() override {
        ++hits;
        trail.push_back(hits);
    }
};

// Clones a template from its onDestroy: a clone made while the world flushes.
class Respawner : public eng::Behaviour {
  public:
    static inline const eng::Template* tpl = nullptr;
    static inline eng::GameObject* made = nullptr;
    bool spawns = false;
    void onDestroy() override {
        if (spawns) made = game().instantiate(*tpl, {});
    }
};

// Held by the asset cache its worlds use, as the game's templates are: only those are pooled.
struct ShellTemplate {
    std::shared_ptr<eng::AssetCache> cache = std::make_shared<eng::AssetCache>("content");
    std::shared_ptr<eng::Template> held = std::make_shared<eng::Template>("templates/shell.json");
    eng::Template& t = *held;
    ShellTemplate() {
        auto* root = t.createObject("Shell");
        root->setTag("Shot");
        auto* glow = t.createObject("Glow", root);
        glow->setLocalPosition({0.5f, 0, 0});
        auto* s = root->addComponent<Shell>();
        s->damage = 7;
        s->glow = glow;
        cache->put<eng::Template>(t.path(), held);
    }
    eng::GameOptions world() const {
        eng::GameOptions o;
        o.assets = cache;
        return o;
    }
};

}  // namespace

TEST(Recycle, ADestroyedCloneComesBackAsTheNextCloneLikeANewOne) {
    ShellTemplate st;
    eng::Game g(st.world());
    auto* first = g.instantiate(st.t, {1, 0, 0});
    auto* shell = first->getComponent<Shell>();
    for (int i = 0; i < 3; ++i) g.tick(0.1f);
    shell->damage = 99;
    first->findChild("Glow")->setLocalPosition({4, 4, 0});
    first->setName("renamed");
    const uint64_t firstId = first->id();
    eng::Ref<eng::GameObject> oldRef(first);
    eng::Ref<Shell> oldShell(shell);
    g.destroy(first);
    g.tick(0.1f);
    ASSERT_FALSE(oldRef);

    Shell::awakes = 0;
    auto* next = g.instantiate(st.t, {5, 2, 0});
    // The same memory (that is the point) as a new object: a new id, the template's values, none
    // of the last life's state, and Refs to the last life still null.
    EXPECT_EQ(next, first);
    EXPECT_GT(next->id(), firstId);
    EXPECT_FALSE(oldRef);
    EXPECT_FALSE(oldShell);
    eng::Ref<eng::GameObject> newRef(next);
    EXPECT_EQ(newRef.get(), next);
    EXPECT_EQ(next->name(), "Shell");
    EXPECT_EQ(next->position(), (eng::Vec3{5, 2, 0}));
    ASSERT_NE(next->findChild("Glow"), nullptr);
    EXPECT_EQ(next->findChild("Glow")->position(), (eng::Vec3{5.5f, 2, 0}));
    auto* again = next->getComponent<Shell>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->damage, 7);
    EXPECT_EQ(again->glow.get(), next->findChild("Glow"));
    EXPECT_EQ(again->hits, 0);
    EXPECT_TRUE(again->trail.empty());
    EXPECT_EQ(Shell::awakes, 1);
    EXPECT_EQ(g.findWithTag("Shot"), next);
    EXPECT_EQ(g.objectCount(), 2u);
    // One update a frame, as for any new object.
    g.tick(0.1f);
    g.tick(0.1f);
    EXPECT_EQ(again->hits, 2);
    // A second clone while this one lives is a new object.
    auto* other = g.instantiate(st.t, {});
    EXPECT_NE(other, next);
    EXPECT_EQ(g.objectCount(), 4u);
}

TEST(Recycle, ACloneWhoseComponentsChangedIsFreedAndTheNextIsTheTemplates) {
    ShellTemplate st;
    for (int change = 0; change < 2; ++change) {
        SCOPED_TRACE(change ? "a component destroyed" : "a component added");
        Journal j;
        eng::Game g(st.world());
        auto* first = g.instantiate(st.t, {});
        if (change)
            g.destroy(first->getComponent<Shell>());
        else
            first->addComponent<Probe>();
        g.tick(0.1f);
        g.destroy(first);
        g.tick(0.1f);
        auto* next = g.instantiate(st.t, {});
        ASSERT_EQ(next->components().size(), 1u);
        EXPECT_NE(next->getComponent<Shell>(), nullptr);
        EXPECT_EQ(next->getComponent<Probe>(), nullptr);
    }
}

TEST(Recycle, ACloneMadeByAHookDuringTheFlushUpdatesOnce) {
    auto held = std::make_shared<eng::Template>("templates/respawner.json");
    eng::Template& t = *held;
    auto* root = t.createObject("R");
    root->addComponent<Respawner>();
    root->addComponent<Shell>();
    Respawner::tpl = &t;
    Respawner::made = nullptr;
    {
        eng::Game g;
        g.assets().put<eng::Template>(t.path(), held);
        auto* first = g.instantiate(t, {});
        auto* second = g.instantiate(t, {});
        second->getComponent<Respawner>()->spawns = true;
        g.tick(0.1f);
        // One flush frees the first, then runs the second's onDestroy, whose clone takes the
        // first's memory while the flush is still under way.
        g.destroy(first);
        g.destroy(second);
        g.tick(0.1f);
        ASSERT_NE(Respawner::made, nullptr);
        EXPECT_EQ(Respawner::made, first);
        auto* shell = Respawner::made->getComponent<Shell>();
        const int before = shell->hits;
        g.tick(0.1f);
        EXPECT_EQ(shell->hits, before + 1);
        EXPECT_EQ(g.objectCount(), 1u);
        // Outside a flush the second comes back, and updates once a frame.
        auto* third = g.instantiate(t, {});
        EXPECT_EQ(third, second);
        g.tick(0.1f);
        g.tick(0.1f);
        EXPECT_EQ(third->getComponent<Shell>()->hits, 2);
    }
    Respawner::tpl = nullptr;
    Respawner::made = nullptr;
}

TEST(Recycle, AReferenceHeldAcrossManyLivesNeverSeesALaterOne) {
    ShellTemplate st;
    eng::Game g(st.world());
    std::vector<eng::Ref<eng::GameObject>> lives;
    eng::GameObject* at = nullptr;
    for (int i = 0; i < 5; ++i) {
        auto* o = g.instantiate(st.t, {float(i), 0, 0});
        if (at) {
            EXPECT_EQ(o, at);
        }
        at = o;
        lives.emplace_back(o);
        g.destroy(o);
        g.tick(0.1f);
        for (auto& r : lives) EXPECT_FALSE(r);
    }
    auto* live = g.instantiate(st.t, {});
    for (auto& r : lives) EXPECT_FALSE(r);
    EXPECT_TRUE(eng::Ref<eng::GameObject>(live));
}

TEST(Recycle, ASceneLoadLetsTheKeptClonesGo) {
    ShellTemplate st;
    eng::Game g(st.world());
    auto build = std::make_shared<eng::BuildList>();
    build->scenes = {"Range"};
    g.assets().put<eng::BuildList>("build.json", build);
    auto scene = std::make_shared<eng::Template>("scenes/Range.json", true);
    scene->createObject("Camera", scene->root());
    g.assets().put<eng::Template>("scenes/Range.json", scene);
    g.loadSceneNow("Range");
    std::vector<eng::GameObject*> shots;
    for (int i = 0; i < 3; ++i) shots.push_back(g.instantiate(st.t, {}));
    for (auto* s : shots) g.destroy(s);
    g.tick(0.1f);
    EXPECT_EQ(g.recycledObjectCount(), 6u);  // each shell and its glow
    g.instantiate(st.t, {});
    EXPECT_EQ(g.recycledObjectCount(), 4u);
    // A campaign's levels clone different templates: what one scene kept would only pile up.
    g.loadScene("Range");
    g.tick(0.1f);
    EXPECT_EQ(g.recycledObjectCount(), 0u);
    EXPECT_EQ(g.objectCount(), 1u);
}
