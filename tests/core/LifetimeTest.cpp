/*
 * Checks when destroyed objects and components vanish and when they are freed, how tag lookup
 * orders its results, and how scene loads replace the world. The destroy tests act directly,
 * through a Destroyer or with a delay, look at Refs and lookups at once, then tick so that the
 * flush can free what died; where teardown matters, the Probe journal records it. The scene tests
 * read no content from disk, because the fixture first puts a build list and two templates built
 * in memory into the game's assets.
 */
#include <gtest/gtest.h>

#include "Probe.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/Game.hpp"

using namespace coretest;

namespace {

// Destroys a target during its update.
class Destroyer : public eng::Behaviour {
  public:
    // A Ref rather than a pointer: it reads null after the destroy, so later updates return early
    // instead of destroying again.
    eng::Ref<eng::GameObject> target;
    bool targetNullAfter = false;
    void update() override {
        if (!target) return;
        game().destroy(target.get());
        // Read within the same update as the destroy, so it shows that the Ref goes null before
        // the flush.
        targetNullAfter = !target;
    }
};

}  // namespace

TEST(Lifetime, DestroyTakesEffectAtOnceAndFreesAtTheFlush) {
    Journal j;  // outlives the world, whose teardown still writes to it
    eng::Game g;
    auto* victim = probe(g, j, "victim");
    probe(g, j, "child", &victim->gameObject());
    victim->gameObject().setTag("Enemy");
    auto* killerObj = g.createObject("killer");
    auto* killer = killerObj->addComponent<Destroyer>();
    killer->target = &victim->gameObject();
    eng::Ref<Probe> ref = victim;
    g.tick(0.02f);  // victim's update runs before the killer's (creation order)
    EXPECT_TRUE(killer->targetNullAfter);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g.findWithTag("Enemy"), nullptr);
    // Victim, child and killer existed; destroying the victim took its child along, so only the
    // killer is counted.
    EXPECT_EQ(g.objectCount(), 1u);
    // onDisable, onDestroy, children first.
    long childGone = indexOf(j, "child.onDestroy"), victimGone = indexOf(j, "victim.onDestroy");
    // indexOf gives -1 for a missing entry, which would pass the order check below, so presence is
    // asserted first.
    ASSERT_GE(childGone, 0);
    EXPECT_LT(childGone, victimGone);
    EXPECT_LT(indexOf(j, "victim.onDisable"), victimGone);
    j.clear();
    g.tick(0.02f);
    EXPECT_TRUE(j.empty());  // no more updates of the dead
}

// Nothing had referred to the object or its component before the destroy; a Ref taken between the
// destroy and the flush still reads null, as one taken before does.
TEST(Lifetime, ARefTakenAfterTheDestroyReadsNull) {
    eng::Game g;
    auto* kept = g.createObject("kept");
    auto* gone = g.createObject("gone");
    auto* part = gone->addComponent<Destroyer>();
    eng::Ref<eng::GameObject> early = gone;
    g.destroy(gone);
    eng::Ref<eng::GameObject> late = gone;
    eng::Ref<Destroyer> latePart = part;
    eng::Ref<eng::GameObject> live = kept;
    EXPECT_FALSE(early);
    EXPECT_FALSE(late);
    EXPECT_FALSE(latePart);
    EXPECT_EQ(live.get(), kept);
    g.tick(0.02f);
    EXPECT_FALSE(late);
    EXPECT_EQ(live.get(), kept);
}

// A destroyed component leaves its object at the flush; the object and its other components stay.
TEST(Lifetime, ADestroyedComponentIsFreedAndForgottenAtTheFlush) {
    Journal j;
    eng::Game g;
    auto* p = probe(g, j, "holder");
    // Taken before the destroy, since p itself is freed at the flush and the object must be
    // reached without it.
    eng::GameObject& o = p->gameObject();
    auto* other = o.addComponent<Destroyer>();
    g.destroy(p);
    EXPECT_EQ(o.getComponent<Probe>(), nullptr);  // at once
    g.tick(0.02f);
    EXPECT_GE(indexOf(j, "holder.onDestroy"), 0);
    ASSERT_EQ(o.components().size(), 1u);
    EXPECT_EQ(o.components()[0].get(), other);
    EXPECT_EQ(o.getComponent<Probe>(), nullptr);
    EXPECT_EQ(o.getComponent<Destroyer>(), other);
}

TEST(Lifetime, DestroyingTwiceAndDestroyingAChildOfADestroyedParentIsHarmless) {
    Journal j;  // outlives the world, whose teardown still writes to it
    eng::Game g;
    auto* parent = probe(g, j, "parent");
    auto* child = probe(g, j, "child", &parent->gameObject());
    // The child is already destroyed when its parent goes, and the parent is destroyed twice; each
    // must still get a single onDestroy.
    g.destroy(&child->gameObject());
    g.destroy(&parent->gameObject());
    g.destroy(&parent->gameObject());
    g.tick(0.02f);
    EXPECT_EQ(count(j, "child.onDestroy"), 1);
    EXPECT_EQ(count(j, "parent.onDestroy"), 1);
    EXPECT_EQ(g.objectCount(), 0u);
}

TEST(Lifetime, TimedDestroyIsInScaledTime) {
    eng::Game g;
    auto* o = g.createObject("o");
    eng::Ref<eng::GameObject> ref = o;
    g.destroy(o, 0.25f);
    // 14 frames make about 0.233 s, just short of 0.25. The 100 paused frames add no scaled time,
    // so the one frame after them, the fifteenth that counts, reaches the delay.
    for (int i = 0; i < 14; ++i) g.tick(1.0f / 60);
    EXPECT_TRUE(ref);
    g.time().timeScale = 0;
    for (int i = 0; i < 100; ++i) g.tick(1.0f / 60);
    EXPECT_TRUE(ref);
    g.time().timeScale = 1;
    g.tick(1.0f / 60);
    EXPECT_FALSE(ref);
}

TEST(Lifetime, TagLookupIsOldestActiveFirst) {
    eng::Game g;
    auto* a = g.createObject("a");
    auto* b = g.createObject("b");
    auto* c = g.createObject("c");
    // Tagged in the order c, a, b, so the expected a, b, c can only come from creation order, not
    // from when the tag was set.
    c->setTag("Enemy");
    a->setTag("Enemy");
    b->setTag("Enemy");
    EXPECT_EQ(g.findWithTag("Enemy"), a);
    EXPECT_EQ(g.findAllWithTag("Enemy"), (std::vector<eng::GameObject*>{a, b, c}));
    a->setActive(false);
    EXPECT_EQ(g.findWithTag("Enemy"), b);
    b->setTag("Untagged");  // a dying enemy drops its tag
    EXPECT_EQ(g.findWithTag("Enemy"), c);
    EXPECT_EQ(g.findWithTag("Nobody"), nullptr);
}

namespace {

// Objects go under the root in list order, which the tests rely on when they index or compare root
// objects.
std::shared_ptr<eng::Template> sceneWith(const std::string& name, const std::vector<std::string>& objects) {
    auto t = std::make_shared<eng::Template>("scenes/" + name + ".json", true);
    for (auto& o : objects) t->createObject(o, t->root());
    return t;
}

struct SceneFixture : ::testing::Test {
    eng::Game g;
    void SetUp() override {
        auto build = std::make_shared<eng::BuildList>();
        build->scenes = {"First", "Second"};
        g.assets().put<eng::BuildList>("build.json", build);
        g.assets().put<eng::Template>("scenes/First.json", sceneWith("First", {"Menu", "Holder"}));
        g.assets().put<eng::Template>("scenes/Second.json", sceneWith("Second", {"Level"}));
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (auto* o : g.rootObjects()) out.push_back(o->name());
        return out;
    }
};

}  // namespace

TEST_F(SceneFixture, ALoadRequestedInAFrameHappensAtItsEndAndKeepsSurvivors) {
    g.loadSceneNow("First");
    EXPECT_EQ(g.activeSceneName(), "First");
    EXPECT_EQ(g.activeSceneIndex(), 0);
    // First lists Menu, then Holder, so index 1 is Holder.
    auto* holder = g.rootObjects()[1];
    g.dontDestroyOnLoad(holder);
    g.loadScene("Second");
    EXPECT_EQ(g.activeSceneName(), "First");  // not yet
    g.tick(0.02f);
    EXPECT_EQ(g.activeSceneName(), "Second");
    EXPECT_EQ(g.activeSceneIndex(), 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Holder", "Level"}));
    // The survivor is kept a second time and First brings its own Holder: objects are not merged
    // by name, and the kept one comes first.
    g.loadScene(0);
    g.tick(0.02f);
    EXPECT_EQ(names(), (std::vector<std::string>{"Holder", "Menu", "Holder"}));
}

TEST_F(SceneFixture, UnknownSceneIsAContentError) {
    EXPECT_THROW(g.loadSceneNow("Nowhere"), eng::ContentError);
}
