// Which clones the pool keeps, and that a raw pointer kept to a parked one is still caught.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RG_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define RG_TEST_ASAN 1
#endif

namespace {

class Slug : public eng::Behaviour {
  public:
    int damage = 0;
    void fields(eng::Fields& f) override { f.field("damage", damage); }
};

std::shared_ptr<eng::Template> slugTemplate(const std::string& path, int damage) {
    auto t = std::make_shared<eng::Template>(path);
    auto* root = t->createObject("Slug");
    t->createObject("Trail", root);
    root->addComponent<Slug>()->damage = damage;
    return t;
}

// Fires one slug and lets the frame free (or park) it: its object and component as they were.
std::pair<eng::GameObject*, Slug*> fireAndLose(eng::Game& g, const eng::Template& t) {
    auto* o = g.instantiate(t, {});
    auto* s = o->getComponent<Slug>();
    g.destroy(o);
    g.tick(0.02f);
    return {o, s};
}

}  // namespace

TEST(ClonePool, OnlyTheCachesTemplatesArePooled) {
    eng::Game g;
    auto cached = slugTemplate("templates/slug.json", 3);
    g.assets().put<eng::Template>(cached->path(), cached);
    auto loose = slugTemplate("templates/loose.json", 4);
    // Another cache's template: that cache may go before this world does.
    eng::AssetCache other("content");
    auto foreign = slugTemplate("templates/foreign.json", 5);
    other.put<eng::Template>(foreign->path(), foreign);

    fireAndLose(g, *cached);
    EXPECT_EQ(g.recycledObjectCount(), 2u);  // the slug and its trail
    fireAndLose(g, *loose);
    fireAndLose(g, *foreign);
    EXPECT_EQ(g.recycledObjectCount(), 2u);
    EXPECT_EQ(g.instantiate(*foreign, {})->getComponent<Slug>()->damage, 5);
}

TEST(ClonePool, AClonesTemplateMayGoBeforeItUnlessTheCacheHoldsIt) {
    eng::Game g;
    // Not the cache's: its clone is a plain object and needs nothing of it once made.
    auto loose = slugTemplate("templates/loose.json", 4);
    auto* plain = g.instantiate(*loose, {});
    loose.reset();
    g.destroy(plain);
    g.tick(0.02f);
    EXPECT_EQ(g.objectCount(), 0u);
    EXPECT_EQ(g.recycledObjectCount(), 0u);

    // The cache's, then put over by another: the cache still keeps it for its clones to go back to.
    auto first = slugTemplate("templates/slug.json", 3);
    g.assets().put<eng::Template>(first->path(), first);
    auto* shot = g.instantiate(*first, {});
    const eng::Template* firstAt = first.get();
    g.assets().put<eng::Template>("templates/slug.json", slugTemplate("templates/slug.json", 8));
    first.reset();
    g.destroy(shot);
    g.tick(0.02f);
    EXPECT_EQ(g.recycledObjectCount(), 2u);
    auto* again = g.instantiate(*firstAt, {});
    EXPECT_EQ(again, shot);
    EXPECT_EQ(again->getComponent<Slug>()->damage, 3);
}

TEST(ClonePool, OffForARunEveryCloneIsNew) {
    auto t = slugTemplate("templates/slug.json", 3);
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way ? "ROADGUN_POOL=0" : "the world's option");
        eng::GameOptions o;
        if (way)
            setenv("ROADGUN_POOL", "0", 1);
        else
            o.pooling = false;
        eng::Game g(o);
        unsetenv("ROADGUN_POOL");
        g.assets().put<eng::Template>(t->path(), t);
        EXPECT_FALSE(g.pooling());
        fireAndLose(g, *t);
        EXPECT_EQ(g.recycledObjectCount(), 0u);
        EXPECT_EQ(g.instantiate(*t, {})->getComponent<Slug>()->damage, 3);
    }
    eng::Game on;
    EXPECT_TRUE(on.pooling());
}

// Made anew by its constructor, a parked clone keeps nothing of its last life: here, being kept
// over scene loads.
TEST(ClonePool, ATakenCloneIsANewObject) {
    eng::Game g;
    auto build = std::make_shared<eng::BuildList>();
    build->scenes = {"Range"};
    g.assets().put<eng::BuildList>("build.json", build);
    g.assets().put<eng::Template>("scenes/Range.json",
                                  std::make_shared<eng::Template>("scenes/Range.json", true));
    auto t = slugTemplate("templates/slug.json", 3);
    g.assets().put<eng::Template>(t->path(), t);
    auto* first = g.instantiate(*t, {});
    g.dontDestroyOnLoad(first);
    first->getComponent<Slug>()->damage = 40;
    g.destroy(first);
    g.tick(0.02f);
    auto* next = g.instantiate(*t, {});
    ASSERT_EQ(next, first);
    EXPECT_EQ(next->getComponent<Slug>()->damage, 3);
    g.loadScene("Range");
    g.tick(0.02f);
    EXPECT_EQ(g.objectCount(), 0u);
}

#ifdef RG_TEST_ASAN
// The fault recycling used to hide: a pointer kept past its target's destroy reads or writes the
// next shot. The parked memory is poisoned, so the first use is reported.
TEST(ClonePoolDeathTest, AStalePointerToAParkedCloneIsReported) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto t = slugTemplate("templates/slug.json", 3);
    eng::Game g;
    g.assets().put<eng::Template>(t->path(), t);
    auto [object, slug] = fireAndLose(g, *t);
    ASSERT_EQ(g.recycledObjectCount(), 2u);
    EXPECT_DEATH(slug->damage = 99, "use-after-poison");
    EXPECT_DEATH((void)object->id(), "use-after-poison");
    // Taken again, it is a live object like any other.
    auto* next = g.instantiate(*t, {});
    ASSERT_EQ(next, object);
    EXPECT_EQ(next->getComponent<Slug>(), slug);
    slug->damage = 7;
    EXPECT_EQ(next->getComponent<Slug>()->damage, 7);
}
#endif
