// Thrown dynamite and flashbangs: their arcs, where they go off, and what reaches the enemy.
#include <cmath>
#include <fstream>

#include "WeaponFixture.hpp"
#include "engine/core/ContentError.hpp"
#include "game/weapons/Throwables.hpp"

namespace weapontest {
namespace {

// Throws dynamite and flashbangs cloned from their templates at an enemy placed by hand, then
// steps the game frame by frame to see where and when they go off. A throw has two observable
// ends: lifeEnded marks the start of the explosion, and the object's removal marks its finish, by
// which time a successful throw has raised its event. Listeners on the level's two events count
// those effects, while pop-ups, sounds and the camera state show what the player would notice. The
// last test needs no running level and feeds broken templates straight to an asset cache.
constexpr float kFrame = 1.0f / 60;
const char* kDynamite = "templates/weapons/Dynamite.json";
const char* kFlashBang = "templates/weapons/FlashBang.json";

class ThrowablesTest : public WeaponFixture {
  protected:
    // Owned by the Listener object. Counts run for the whole test, so tests with several throws
    // compare against an earlier count or a final total.
    leveltest::EventCounter* dynamites = nullptr;
    leveltest::EventCounter* flashes = nullptr;

    // The level is begun and stepped before the counters attach, so they hear only what happens
    // from then on.
    void SetUp() override {
        WeaponFixture::SetUp();
        begin();
        frames(2);
        auto* o = game->createObject("Listener");
        dynamites = o->addComponent<leveltest::EventCounter>();
        flashes = o->addComponent<leveltest::EventCounter>();
        gm->OnDynamite.add(dynamites, &leveltest::EventCounter::value);
        gm->OnFlashBang.add(flashes, &leveltest::EventCounter::value);
    }
    rg::Throwables* throwAt(const char* path, eng::Vec3 from) {
        return clone(path, from)->getComponent<rg::Throwables>();
    }
    // Runs until the throwable's explosion starts; where it was then.
    eng::Vec3 untilExplodes(rg::Throwables* t) {
        until([&] { return t->lifeEnded; }, 600);
        EXPECT_TRUE(t->lifeEnded);
        return t->gameObject().position();
    }
    // Watches through a Ref because the component pointer dangles once its object is destroyed;
    // callers must not touch t after this returns.
    void untilGone(rg::Throwables* t) {
        eng::Ref<eng::GameObject> alive = &t->gameObject();
        until([&] { return !alive; }, 600);
        EXPECT_FALSE(alive);
    }
};

TEST_F(ThrowablesTest, ArcsComeDownLevelWithTheTargetOrOnTheGround) {
    struct Case {
        const char* what;
        eng::Vec2 target;  // relative to the launch point (0, 1)
        float expectX;     // where it goes off, relative to the launch point
        float expectY;     // absolute y where it goes off
        float tolerance;
    } cases[] = {
        // Level with the target: back at launch height after dist / 10 s, dist to the left.
        {"same height, 6 away", {-6, 0}, -6, 1, 0.35f},
        {"same height, 12 away", {-12, 0}, -12, 1, 0.35f},
        // Lower target: it falls past launch height to the target's.
        {"target lower", {-10, -1.5f}, NAN, -0.5f, 0.35f},
        // Higher than the arc can reach: it goes off at the top, the first frame it stops rising.
        {"target above the apex", {-8, 6}, NAN, NAN, 0},
        // Target below the ground line: the ground ends it.
        {"target below ground", {-9, -5}, NAN, rg::Throwables::kGroundY, 0.35f},
    };
    // The asserted numbers describe one parabola: 10 units/s to the left, 10 units/s upwards at
    // launch and a downward pull m of 200 / dist. For dist 10, m is 20, so the top is 2.5 units up
    // after 0.5 s and launch height returns after 1 s, 10 units away. One frame covers about 0.17
    // units, so a tolerance of 0.35 allows roughly two frames.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const eng::Vec3 from{0, 1, 0};
        enemy()->setPosition({from.x + c.target.x, from.y + c.target.y, 0});
        rg::Throwables* t = throwAt(kDynamite, from);
        frames(1);
        // The straight-line distance, height difference included: the target at (-8, 6) counts as
        // 10 away, not 8.
        float dist = c.target.length();
        EXPECT_NEAR(t->dist, dist, 1e-4f);
        EXPECT_NEAR(t->m, 200 / dist, 1e-3f);
        EXPECT_EQ(t->v0x, -10);
        int n = 0;
        float peak = from.y;
        bool rising = true;
        float apexV = 0;
        while (!t->lifeEnded && n < 600) {
            // Read before the step, so it is the speed the throwable carries into the frame that
            // may set it off.
            float before = t->v0y;
            frames(1);
            ++n;
            peak = std::max(peak, t->gameObject().position().y);
            if (rising && before <= 0) rising = false, apexV = before;
        }
        eng::Vec3 at = t->gameObject().position();
        // NAN in the table means that this coordinate is not checked for the case.
        if (!std::isnan(c.expectX)) {
            EXPECT_NEAR(at.x - from.x, c.expectX, c.tolerance);
        }
        if (!std::isnan(c.expectY)) {
            EXPECT_NEAR(at.y, c.expectY, c.tolerance);
        }
        // Six units away means 0.6 s, or 36 frames. Counting starts after the first frame has been
        // run, hence the two-frame allowance.
        if (c.target.y == 0) {
            EXPECT_NEAR(n * kFrame, dist / 10, 2 * kFrame);
        }
        // The label selects the case, so it must match the table's text. Here dist is 10: the top
        // is 2.5 units up, short of the target's 6, and is reached after about 30 frames.
        if (std::string(c.what) == "target above the apex") {
            EXPECT_NEAR(peak - from.y, dist / 4, 0.1f);
            EXPECT_LE(apexV, 0);
            EXPECT_NEAR(n * kFrame, dist / 20, 2 * kFrame);
        }
        eng::Vec3 still = t->gameObject().position();
        frames(5);
        EXPECT_EQ(t->gameObject().position().x, still.x);  // it waits where it went off
        untilGone(t);
        frames(30);
    }
    EXPECT_EQ(dynamites->calls, 5);  // every one went off with full effect, also on the ground
}

TEST_F(ThrowablesTest, EffectsReachTheEnemyWithTheirFixedValues) {
    struct Case {
        const char* path;
        bool dynamite;
        float value;
        const char* cameraState;
        const char* sound;
        int popUps;
    } cases[] = {
        {kDynamite, true, 50, "Shake", "Dynamite", 1},
        {kFlashBang, false, 10, "Flash", "FlashBang", 0},
    };
    // A short and a long throw must give identical effects, since the values do not depend on
    // distance.
    for (float distance : {4.0f, 13.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.path << " at " << distance);
            eng::Vec3 from{2, 0, 0};
            enemy()->setPosition({from.x - distance, -1.76f, 0});
            auto* counter = c.dynamite ? dynamites : flashes;
            // The counters carry over from earlier rounds, so each round measures its own
            // increase.
            int before = counter->calls;
            rg::Throwables* t = throwAt(c.path, from);
            untilExplodes(t);
            EXPECT_EQ(counter->calls, before);  // not before the animation's end
            untilGone(t);
            ASSERT_EQ(counter->calls, before + 1);
            EXPECT_EQ(counter->values.back(), c.value);
            EXPECT_EQ(popUps(), c.popUps);
            if (c.popUps) {
                EXPECT_EQ(lastPopUp(), "50");
            }
            EXPECT_TRUE(soundPlaying(c.sound));
            frames(1);
            EXPECT_EQ(camera->currentStateName(), c.cameraState);
            // Lets the pop-up and camera effect run out: the flashbang round expects no pop-ups,
            // so the dynamite's must be gone by then.
            run(3);
        }
    }
    EXPECT_EQ(dynamites->calls + flashes->calls, 4);
}

// The flashbang goes first; after a dynamite, its sound could still be playing and spoil the check
// for silence.
TEST_F(ThrowablesTest, OnlyTheDynamiteSoundsAsItIsThrown) {
    throwAt(kFlashBang, {0, 0, 0});
    frames(1);
    EXPECT_FALSE(soundPlaying("ThrowingDynamite"));
    throwAt(kDynamite, {0, 0, 0});
    frames(1);
    EXPECT_TRUE(soundPlaying("ThrowingDynamite"));
}

TEST_F(ThrowablesTest, MissedThrowsExplodeForNothing) {
    struct Case {
        const char* what;
        bool dynamite;
    } cases[] = {{"dynamite", true}, {"flashbang", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enemy()->setPosition({-8, -1.76f, 0});
        rg::Throwables* t = throwAt(c.dynamite ? kDynamite : kFlashBang, {2, 0, 0});
        // Ten frames carry it under 2 of the 10 units to the target, so it is still well in flight
        // when the enemy dies.
        frames(10);
        gm->DoOnEnDie();  // the target dies in flight; the next one comes
        EXPECT_TRUE(t->missed);
        // The new enemy stands exactly where the old one did, so a throw that merely looked for
        // whoever is there would be caught.
        eng::GameObject* next = enemy();
        next->setPosition({-8, -1.76f, 0});
        untilExplodes(t);
        untilGone(t);
        frames(1);
        EXPECT_EQ(dynamites->calls + flashes->calls, 0);
        EXPECT_EQ(popUps(), 0);
        EXPECT_FALSE(soundPlaying("Dynamite"));
        EXPECT_FALSE(soundPlaying("FlashBang"));
        EXPECT_EQ(camera->currentStateName(), "Rest");
    }
}

TEST_F(ThrowablesTest, AThrowWithNoEnemyComesDownOnTheRoadAheadForNothing) {
    game->destroy(enemy());
    frames(1);
    rg::Throwables* t = throwAt(kDynamite, {2, 0, 0});
    eng::Vec3 at = untilExplodes(t);
    EXPECT_NEAR(at.y, rg::Throwables::kGroundY, 0.35f);
    EXPECT_LT(at.x, 2 - 5);  // ahead, to the left
    // m divides by the distance, so a missing target must not leave a distance of zero.
    EXPECT_TRUE(std::isfinite(t->m));
    untilGone(t);
    EXPECT_EQ(dynamites->calls, 0);
    EXPECT_EQ(popUps(), 0);
}

// Level with its target, this throw would go off after 0.8 s at launch height; without one it
// falls on to the ground. Unlike a death, the removal does not count as a miss, so the effect
// still happens.
TEST_F(ThrowablesTest, ATargetRemovedInFlightLeavesOnlyTheGround) {
    enemy()->setPosition({-6, 0, 0});
    rg::Throwables* t = throwAt(kDynamite, {2, 0, 0});
    frames(5);
    // Gone without a death (no miss): the height test has nothing to compare with.
    game->destroy(enemy());
    eng::Vec3 at = untilExplodes(t);
    EXPECT_NEAR(at.y, rg::Throwables::kGroundY, 0.35f);
    untilGone(t);
    EXPECT_EQ(dynamites->calls, 1);
}

TEST_F(ThrowablesTest, SeveralInFlightAreIndependent) {
    enemy()->setPosition({-8, -1.76f, 0});
    rg::Throwables* a = throwAt(kDynamite, {2, 0, 0});
    frames(8);
    // Different start times and heights keep the three arcs apart, so each must end by its own
    // state.
    rg::Throwables* b = throwAt(kDynamite, {2, 0.5f, 0});
    rg::Throwables* f = throwAt(kFlashBang, {2, -0.5f, 0});
    std::vector<eng::Ref<eng::GameObject>> alive{&a->gameObject(), &b->gameObject(), &f->gameObject()};
    until([&] { return !alive[0] && !alive[1] && !alive[2]; }, 600);
    EXPECT_EQ(dynamites->calls, 2);
    EXPECT_EQ(flashes->calls, 1);
}

TEST_F(ThrowablesTest, PausedItHangsInTheAirButSpinsADegreeAFrame) {
    enemy()->setPosition({-8, -1.76f, 0});
    rg::Throwables* t = throwAt(kDynamite, {2, 0, 0});
    frames(10);
    game->time().timeScale = 0;
    eng::Vec3 at = t->gameObject().position();
    float spin = t->gameObject().localRotation();
    float vy = t->v0y;
    frames(30);
    EXPECT_EQ(t->gameObject().position().x, at.x);
    EXPECT_EQ(t->gameObject().position().y, at.y);
    EXPECT_EQ(t->v0y, vy);
    // The spin here is per frame and not scaled by time: 30 paused frames turn it 30 degrees.
    EXPECT_NEAR(t->gameObject().localRotation() - spin, 30, 1e-3f);
    game->time().timeScale = 1;
    frames(1);
    EXPECT_LT(t->gameObject().position().x, at.x);
}

TEST(ThrowableContent, TemplatesThatCouldNeverGoOffOrFlyAreRefused) {
    // Without the trigger a throw or a grenade would hang in the scene for ever; a right angle has no arc.
    struct Case {
        const char* what;
        const char* json;
        // Text the error must contain, so that a template refused for some other reason does not
        // pass.
        const char* mentions;
    } cases[] = {
        {"throwable without animator",
         R"({"name": "T", "components": [{"type": "Throwables", "IsDinamite": true}]})", "Explode"},
        {"grenade without animator", R"({"name": "G", "children": [{"name": "Grenade",
             "components": [{"type": "VanGrenade", "angle": 45}]}]})",
         "Explode"},
        {"grenade thrown straight up", R"({"name": "G", "children": [{"name": "Grenade",
             "components": [{"type": "VanGrenade", "angle": 90}]}]})",
         "between -89 and 89"},
        {"rocket at a right angle", R"({"name": "R", "children": [{"name": "Rocket",
             "components": [{"type": "PickupRocket", "angle": -90}]}]})",
         "between -89 and 89"},
    };
    auto dir = std::filesystem::temp_directory_path() / "rg-weapon-content";
    // Clears what an interrupted run may have left behind.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "templates");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream closes at the end of this statement, so the JSON is fully written
        // before it is loaded.
        std::ofstream(dir / "templates" / "bad.json") << c.json;
        // Every case reuses the same file name, so a fresh cache makes sure that each one's own
        // JSON is read.
        eng::AssetCache cache(dir);
        try {
            cache.load<eng::Template>("templates/bad.json");
            ADD_FAILURE() << "loaded";
        } catch (const eng::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace weapontest
