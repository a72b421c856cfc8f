/*
 * Each test builds a small world with the physicstest helpers, advances it with step, and checks
 * which collider pairs Physics2D reports as touching. Two views are compared: contactCount and
 * isTouching give the current state, while recorder components append a line such as
 * "a<-b:trigger" to a shared Journal whenever their object hears a contact begin. A contact is
 * announced on entering, not while it lasts, so journal sizes count entries rather than steps.
 * Moves, shape edits and re-enabling show up at the following step, whereas disabling ends a
 * contact at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "ContactRecorder.hpp"
#include "engine/physics/Physics2D.hpp"

using namespace physicstest;

namespace {

// One row of the overlap table. The builder must leave exactly one possible pair in the world,
// because the test reads the result from the total contact count.
struct OverlapCase {
    const char* name;
    // Builds two colliders "a" and "b" in the world.
    std::function<void(eng::Game&)> build;
    bool touching;
};

// Puts "a" at the origin with the given rotation and scale, and an untransformed "b" at the given
// position. Both are unit boxes, so unturned and unscaled they touch while their centres are at
// most 1 apart on both axes; an exactly shared edge counts as touching.
void twoBoxes(eng::Game& g, eng::Vec2 b, float aRotation = 0, eng::Vec2 aScale = {1, 1}) {
    auto* a = object(g, "a", {0, 0});
    a->setLocalRotation(aRotation);
    a->setLocalScale(aScale);
    box(a);
    box(object(g, "b", b));
}

// One case a line or two reads better as a table.
// clang-format off
const OverlapCase kOverlapCases[] = {
    {"boxes apart", [](eng::Game& g) { twoBoxes(g, {1.1f, 0}); }, false},
    {"boxes overlapping", [](eng::Game& g) { twoBoxes(g, {0.9f, 0}); }, true},
    {"boxes sharing an edge", [](eng::Game& g) { twoBoxes(g, {1.0f, 0}); }, true},
    // A unit box turned 45 degrees reaches 0.707 along x.
    {"unrotated box short of the other", [](eng::Game& g) { twoBoxes(g, {1.15f, 0}); }, false},
    {"rotated box reaches the other", [](eng::Game& g) { twoBoxes(g, {1.15f, 0}, 45); }, true},
    {"rotated box misses diagonally", [](eng::Game& g) { twoBoxes(g, {1.1f, 0.9f}, 45); }, false},
    {"scaled box reaches the other", [](eng::Game& g) { twoBoxes(g, {1.8f, 0}, 0, {3, 1}); }, true},
    {"scaled box stays short along y", [](eng::Game& g) { twoBoxes(g, {0, 1.1f}, 0, {3, 1}); }, false},
    {"mirrored (negative scale) box still overlaps", [](eng::Game& g) { twoBoxes(g, {0.9f, 0}, 0, {-1, 1}); }, true},
    {"circles overlapping", [](eng::Game& g) {
         circle(object(g, "a", {0, 0}));
         // The default radius is 0.5, so two circles meet at a centre distance of 1: 0.95 touches,
         // and 1.05 in the next case does not.
         circle(object(g, "b", {0.95f, 0}));
     }, true},
    {"circles apart", [](eng::Game& g) {
         circle(object(g, "a", {0, 0}));
         circle(object(g, "b", {1.05f, 0}));
     }, false},
    // The bounds overlap but the circle passes the box's corner.
    {"circle beside a box corner", [](eng::Game& g) {
         box(object(g, "a", {0, 0}));
         // The box's corner is at (0.5, 0.5), which leaves 0.4 on each axis to the circle's
         // centre. That is a distance of 0.57, more than the radius of 0.5, although both bounds
         // overlap from 0.4 to 0.5.
         circle(object(g, "b", {0.9f, 0.9f}));
     }, false},
    {"circle on a box edge", [](eng::Game& g) {
         box(object(g, "a", {0, 0}));
         circle(object(g, "b", {0.9f, 0}));
     }, true},
    // A non-uniform scale widens a circle by its larger axis.
    {"circle scaled along y", [](eng::Game& g) {
         auto* a = object(g, "a", {0, 0});
         a->setLocalScale({1, 3});
         circle(a);
         // The scaled radius is 0.5 * 3 = 1.5, and with b's 0.5 the circles reach 2.0, past the
         // 1.9 between them. Scaling by the x axis would leave a reach of 1.0 and no contact.
         circle(object(g, "b", {0, 1.9f}));
     }, true},
    {"children follow a moved parent", [](eng::Game& g) {
         auto* parent = object(g, "parent", {10, 0});
         box(object(g, "a", {0, 0}, parent));
         // The child's local (0, 0) is (10, 0) in the world, half a unit from b. Reading the local
         // position as a world one would put them 10.5 apart.
         box(object(g, "b", {10.5f, 0}));
     }, true},
    {"children leave the world origin with their parent", [](eng::Game& g) {
         auto* parent = object(g, "parent", {10, 0});
         box(object(g, "a", {0, 0}, parent));
         box(object(g, "b", {0.5f, 0}));
     }, false},
    {"a rotated parent carries its child's offset round", [](eng::Game& g) {
         auto* parent = object(g, "parent", {0, 0});
         parent->setLocalRotation(90);
         box(object(g, "a", {2, 0}, parent));  // now at (0, 2)
         // With a's centre turned to (0, 2), the gap to b is 0.6 and the boxes overlap. An offset
         // left unrotated at (2, 0) would miss b by a wide margin.
         box(object(g, "b", {0, 2.6f}));
     }, true},
    // Parent scale (4, 1) over a child turned 90 degrees: the box spans x +-2, y +-0.5.
    {"parent's scale applies along world axes, not the child's", [](eng::Game& g) {
         auto* parent = object(g, "parent", {0, 0});
         parent->setLocalScale({4, 1});
         auto* a = object(g, "a", {0, 0}, parent);
         a->setLocalRotation(90);
         box(a);
         // b's left edge is at 1.8, inside the parent-stretched reach of 2. If the factor 4
         // followed the child's turned axes, the box would reach just 0.5 along x and miss.
         box(object(g, "b", {2.3f, 0}));
     }, true},
    {"...and so it is short along y", [](eng::Game& g) {
         auto* parent = object(g, "parent", {0, 0});
         parent->setLocalScale({4, 1});
         auto* a = object(g, "a", {0, 0}, parent);
         a->setLocalRotation(90);
         box(a);
         // b's lower edge is at 0.6, above a's top at 0.5. This is the other half of the previous
         // case: the stretch must not appear along y.
         box(object(g, "b", {0, 1.1f}));
     }, false},
    {"collider offset", [](eng::Game& g) {
         // The offset moves the box to x 1.5 to 2.5 while its object stays at the origin. b starts
         // at 2.4, so they overlap by 0.1.
         box(object(g, "a", {0, 0}))->offset = {2, 0};
         box(object(g, "b", {2.9f, 0}));
     }, true},
    {"a zero-size box touches nothing", [](eng::Game& g) {
         // The zero-size box lies at the very centre of b, so position alone would count as an
         // overlap; having no area is what rules it out.
         box(object(g, "a", {0, 0}), {0, 0});
         box(object(g, "b", {0, 0}));
     }, false},
    {"a zero-scale object touches nothing", [](eng::Game& g) {
         auto* a = object(g, "a", {0, 0});
         // Same rule reached through the transform: the collider keeps its normal size, but the
         // scale reduces it to nothing in the world.
         a->setLocalScale({0, 0});
         box(a);
         box(object(g, "b", {0, 0}));
     }, false},
};
// clang-format on

}  // namespace

// A new Game for each row keeps contacts of one case out of the next. The count is 1 for a
// touching pair, not 2, so a pair is counted once although both of its objects can hear it.
TEST(Contacts, OverlapTable) {
    for (const auto& c : kOverlapCases) {
        SCOPED_TRACE(c.name);
        eng::Game g;
        c.build(g);
        step(g);
        EXPECT_EQ(g.system<eng::Physics2D>().contactCount(), c.touching ? 1u : 0u);
    }
}

// Covers all four combinations of solid and trigger. One trigger is enough to turn the report into
// "trigger" for both sides, including the side whose own collider is solid.
TEST(Contacts, TriggerIfEitherSideIsOneCollisionIfBothSolid) {
    struct Case {
        bool aTrigger, bTrigger;
        const char* kind;
    };
    for (Case c : {Case{false, false, "collision"}, Case{true, false, "trigger"},
                   Case{false, true, "trigger"}, Case{true, true, "trigger"}}) {
        SCOPED_TRACE(std::string(c.aTrigger ? "trigger" : "solid") + " with " +
                     (c.bTrigger ? "trigger" : "solid"));
        Journal j;
        eng::Game g;
        auto* a = object(g, "a", {0, 0});
        box(a, {1, 1}, c.aTrigger);
        recorder(a, j);
        auto* b = object(g, "b", {0.5f, 0});
        circle(b, 0.5f, c.bTrigger);
        recorder(b, j);
        step(g);
        std::string kind = c.kind;
        // The order matters in this comparison: the side created first hears first, and both
        // halves arrive within the same step.
        EXPECT_EQ(j, (Journal{"a<-b:" + kind, "b<-a:" + kind}));
    }
}

// Recorders are added before and after a's box to show that the order of components does not
// decide who hears. Labels such as "a1" replace the object's name as listener, while the other
// side is still named by its object.
TEST(Contacts, EveryBehaviourOnBothObjectsHearsIt) {
    Journal j;
    eng::Game g;
    auto* a = object(g, "a", {0, 0});
    recorder(a, j, "a1");
    box(a, {1, 1}, true);
    recorder(a, j, "a2");
    auto* b = object(g, "b", {0, 0});
    box(b);
    recorder(b, j, "b1");
    step(g);
    EXPECT_EQ(j, (Journal{"a1<-b:trigger", "a2<-b:trigger", "b1<-a:trigger"}));
}

TEST(Contacts, EnterOnceWhileOverlappingAndAgainAfterSeparating) {
    Journal j;
    eng::Game g;
    auto* a = object(g, "a", {0, 0});
    box(a, {1, 1}, true);
    recorder(a, j);
    auto* b = object(g, "b", {0.5f, 0});
    box(b);
    // b slides from 0.5 to 0.41 over the ten steps, which keeps it within 1 of a. The pair
    // therefore never separates, and the one entry comes from the first step.
    for (int i = 0; i < 10; ++i) {
        b->setLocalPosition({0.5f - 0.01f * float(i), 0, 0});  // moving, yet still inside
        step(g);
    }
    EXPECT_EQ(j.size(), 1u);
    // A step has to run while b is away. Without it the engine would see b inside before and
    // inside after, and the second entry would not be expected.
    b->setLocalPosition({5, 0, 0});
    step(g);
    EXPECT_EQ(g.system<eng::Physics2D>().contactCount(), 0u);
    b->setLocalPosition({0.2f, 0, 0});
    step(g);
    EXPECT_EQ(j.size(), 2u);
}

// b is outside, inside, outside and inside again on four successive steps, hence two entries.
// Steps sample positions where they are: b's path from -300 to 0 is not what is being tested, only
// its place at each step.
TEST(Contacts, MovingFarInOneStepIsSeen) {
    // Far beyond the tree's fat margins in a single step, both into and out of contact.
    Journal j;
    eng::Game g;
    auto* a = object(g, "a", {0, 0});
    box(a, {1, 1}, true);
    recorder(a, j);
    auto* b = object(g, "b", {-300, 40});
    box(b);
    step(g);
    b->setLocalPosition({0, 0, 0});
    step(g);
    b->setLocalPosition({300, -40, 0});
    step(g);
    b->setLocalPosition({0.1f, 0, 0});
    step(g);
    EXPECT_EQ(j, (Journal{"a<-b:trigger", "a<-b:trigger"}));
}

// Each way of switching b off must behave alike: the contact disappears immediately, nothing is
// announced while b is off, and switching it on again counts as a new entry at the next step.
TEST(Contacts, DisablingEndsAContactAndReenablingEntersAgain) {
    struct Case {
        const char* name;
        std::function<void(eng::GameObject*, eng::Collider2D*, bool on)> toggle;
    };
    const Case cases[] = {
        {"collider enabled flag", [](eng::GameObject*, eng::Collider2D* c, bool on) { c->setEnabled(on); }},
        {"object active flag", [](eng::GameObject* o, eng::Collider2D*, bool on) { o->setActive(on); }},
        {"parent active flag",
         [](eng::GameObject* o, eng::Collider2D*, bool on) { o->parent()->setActive(on); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journal j;
        eng::Game g;
        auto* a = object(g, "a", {0, 0});
        box(a, {1, 1}, true);
        recorder(a, j);
        // All three cases use this parent, although just the last one toggles it, so the worlds
        // are otherwise identical.
        auto* holder = object(g, "holder", {0, 0});
        auto* b = object(g, "b", {0.3f, 0}, holder);
        auto* collider = box(b);
        step(g);
        ASSERT_EQ(j.size(), 1u);
        c.toggle(b, collider, false);
        // Checked before any step runs, so the contact has to be dropped by the toggle itself and
        // not by the next round of detection.
        EXPECT_EQ(g.system<eng::Physics2D>().contactCount(), 0u);
        step(g);
        EXPECT_EQ(j.size(), 1u);
        c.toggle(b, collider, true);
        step(g);
        EXPECT_EQ(j.size(), 2u);
        // Off and on between two steps still ends the contact: it enters again.
        c.toggle(b, collider, false);
        c.toggle(b, collider, true);
        step(g);
        EXPECT_EQ(j.size(), 3u);
    }
}

// The boxes lie on top of each other during 20 ticks, a third of a second of frame time, yet with
// a time scale of 0 no contact is found. The pair is not lost: it enters at the first step once
// time runs again.
TEST(Contacts, NoneWhileTimeIsStopped) {
    Journal j;
    eng::Game g;
    auto* a = object(g, "a", {0, 0});
    box(a, {1, 1}, true);
    recorder(a, j);
    g.time().timeScale = 0;
    box(object(g, "b", {0, 0}));
    for (int i = 0; i < 20; ++i) g.tick(1 / 60.f);
    EXPECT_TRUE(j.empty());
    g.time().timeScale = 1;
    step(g);
    EXPECT_EQ(j.size(), 1u);
}

TEST(Contacts, ContactsWithDestroyedCollidersAreNotDelivered) {
    Journal j;
    eng::Game g;
    // The destroyer is the oldest collider, so it hears first and destroys both others.
    auto* killer = object(g, "killer", {0, 0});
    box(killer, {3, 3}, true);
    // The flag makes this recorder destroy the other object from inside its own callback, while
    // the contacts of the same step are still being handed out.
    recorder(killer, j)->destroyOtherOnContact = true;
    auto* b = object(g, "b", {0, 0});
    box(b);
    recorder(b, j);
    auto* c = object(g, "c", {0.2f, 0});
    box(c);
    recorder(c, j);
    step(g);
    // b and c never hear: b's half of its contact, and the b-c and killer-c pairs, die with them.
    EXPECT_EQ(j, (Journal{"killer<-b:trigger", "killer<-c:trigger"}));
    // The destroyed objects and their colliders are no longer counted by the time step returns, so
    // just the killer is left.
    EXPECT_EQ(g.objectCount(), 1u);
    EXPECT_EQ(g.system<eng::Physics2D>().colliderCount(), 1u);
}

TEST(Contacts, DestroyedOutsideTheStepIsGoneAtOnce) {
    Journal j;
    eng::Game g;
    auto* a = object(g, "a", {0, 0});
    box(a, {1, 1}, true);
    recorder(a, j);
    auto* b = object(g, "b", {0, 0});
    box(b);
    g.destroy(b);  // freed at the frame's end, after the fixed step: it must not touch
    step(g);
    EXPECT_TRUE(j.empty());
}

// The box and circle share a centre and would overlap if they belonged to different objects. Pairs
// within one object are left out, so compound shapes do not report themselves.
TEST(Contacts, TwoCollidersOnOneObjectDoNotTouchEachOther) {
    eng::Game g;
    auto* a = object(g, "a", {0, 0});
    box(a);
    circle(a);
    step(g);
    EXPECT_EQ(g.system<eng::Physics2D>().contactCount(), 0u);
}

// The exclusion of pairs applies to one object, not to a family: parent and child are separate
// objects and touch like strangers.
TEST(Contacts, ParentAndChildTouch) {
    // A spawner's trigger area hears the pieces parented to it.
    Journal j;
    eng::Game g;
    auto* spawner = object(g, "spawner", {0, 0});
    box(spawner, {1, 1}, true);
    recorder(spawner, j);
    box(object(g, "piece", {0.5f, 0}, spawner));
    step(g);
    EXPECT_EQ(j, (Journal{"spawner<-piece:trigger"}));
}

TEST(Contacts, LayerMasksFilterPairs) {
    struct Case {
        int aLayer, aMask, bLayer, bMask;
        bool touching;
    };
    // A mask holds one bit for each layer it accepts, and both sides must accept the other. In the
    // third case a's mask lacks bit 2, so b's mask of -1, which accepts everything, cannot save
    // the pair. In the last case each mask names exactly the other's layer: 3 accepts 4 and 4
    // accepts 3.
    for (Case c : {Case{0, -1, 0, -1, true}, Case{1, -1, 2, -1, true}, Case{1, ~(1 << 2), 2, -1, false},
                   Case{1, -1, 2, ~(1 << 1), false}, Case{3, 1 << 4, 4, 1 << 3, true}}) {
        SCOPED_TRACE(testing::Message()
                     << c.aLayer << "/" << c.aMask << " vs " << c.bLayer << "/" << c.bMask);
        eng::Game g;
        auto* a = box(object(g, "a", {0, 0}));
        a->layer = c.aLayer;
        a->layerMask = c.aMask;
        auto* b = box(object(g, "b", {0, 0}));
        b->layer = c.bLayer;
        b->layerMask = c.bMask;
        step(g);
        EXPECT_EQ(g.system<eng::Physics2D>().isTouching(*a, *b), c.touching);
    }
}

TEST(Contacts, ShapeChangesApplyAtTheNextStep) {
    Journal j;
    eng::Game g;
    auto* a = object(g, "a", {0, 0});
    auto* trigger = circle(a, 0.1f, true);
    recorder(a, j);
    box(object(g, "b", {2, 0}));
    step(g);
    EXPECT_TRUE(j.empty());
    // A plain field write, with no call to tell the engine. The circle grows from 0.1 to 2 and now
    // reaches b, whose near edge is at 1.5; the next step has to notice the new shape by itself.
    trigger->radius = 2;
    step(g);
    EXPECT_EQ(j.size(), 1u);
}

TEST(Contacts, DisabledBehavioursHearContactsTooSoTheyCanWakeThemselves) {
    Journal j;
    eng::Game g;
    auto* a = object(g, "a", {0, 0});
    box(a, {1, 1}, true);
    // The recorder is disabled, not the collider. Disabling the collider would end the contact; a
    // disabled behaviour still receives it.
    recorder(a, j)->setEnabled(false);
    box(object(g, "b", {0, 0}));
    step(g);
    EXPECT_EQ(j, (Journal{"a<-b:trigger"}));
}

TEST(Contacts, HugeOrNonFinitePosesTouchNothingAndDoNotUpsetTheTree) {
    eng::Game g;
    auto* a = object(g, "a", {0, 0});
    // A size of 10 times 3e38 is beyond the largest float, about 3.4e38, so a's world box
    // overflows to infinity. With finite numbers it would cover c and make a contact.
    a->setLocalScale({3e38f, 3e38f});
    box(a, {10, 10});
    auto* b = object(g, "b", {std::numeric_limits<float>::quiet_NaN(), 0});
    circle(b);
    auto* c = box(object(g, "c", {0, 0}));
    step(g);
    EXPECT_EQ(g.system<eng::Physics2D>().contactCount(), 0u);
    // c shares the world with the broken poses and must still be found, which shows that the
    // lookup keeps working for ordinary colliders. The result is used without a null check, so a
    // miss would crash the test.
    EXPECT_EQ(g.system<eng::Physics2D>().overlapPoint({0, 0})->gameObject().name(), "c");
    // A NaN point (a touch converted by a broken camera, say) hits nothing.
    EXPECT_EQ(g.system<eng::Physics2D>().overlapPoint({std::numeric_limits<float>::quiet_NaN(), 0}), nullptr);
    EXPECT_FALSE(c->overlapPoint({0, NAN}));
}

TEST(Contacts, CollidersLoadFromContentAndFollowTheirTemplatesTransform) {
    Journal j;
    eng::GameOptions o;
    o.contentDir = RG_SOURCE_DIR "/content";
    eng::Game g(o);
    auto t = g.assets().load<eng::Template>("test/physics_pickup.json");
    auto* pickup = g.instantiate(*t, {5, 0, 0});
    auto* area = pickup->findChild("Area")->getComponent<eng::CircleCollider2D>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isTrigger);
    EXPECT_FLOAT_EQ(area->radius, 0.75f);
    recorder(pickup->findChild("Area"), j, "area");
    auto* car = object(g, "car", {5 + 1.2f, 0});
    // Clears bit 3 and leaves every other layer accepted, so the area can still be touched.
    box(car, {1, 1})->layerMask = ~(1 << 3);
    step(g);
    // The car's box reaches the body, but the body is on layer 3, which the car's mask leaves out.
    EXPECT_EQ(g.system<eng::Physics2D>().contactCount(), 0u);
    EXPECT_TRUE(j.empty());
    // The area is a circle of radius 0.75 centred at (5, 1.5), with its lowest point at y 0.75.
    // The car's top was at 0.5 before; now its box spans y 1.4 to 2.4 and overlaps.
    car->setLocalPosition({5, 1.9f, 0});  // Area sits 1.5 above the root
    step(g);
    EXPECT_EQ(j, (Journal{"area<-car:trigger"}));
}
