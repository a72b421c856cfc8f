/*
 * Checks how local and world poses follow from each other through a parent, what reparenting
 * keeps, and how children are looked up. Each test builds a small hierarchy in a Game of its own,
 * so no state passes between them. Vectors go through expectNear, which tolerates the float
 * rounding that rotation brings in.
 */
#include <gtest/gtest.h>

#include "engine/core/Game.hpp"

namespace {

void expectNear(eng::Vec3 a, eng::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

}  // namespace

TEST(Transform, ChildFollowsRotatedScaledParent) {
    eng::Game g;
    auto* parent = g.createObject("parent");
    auto* child = g.createObject("child", parent);
    parent->setLocalPosition({10, 0, 1});
    parent->setLocalRotation(90);
    parent->setLocalScale({2, 2});
    child->setLocalPosition({1, 0, 0.5f});
    // The local offset (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and added to
    // (10, 0). Depth is added unscaled: 1 + 0.5.
    expectNear(child->position(), {10, 2, 1.5f});
    EXPECT_NEAR(child->rotation(), 90, 1e-4);
    EXPECT_NEAR(child->lossyScale().x, 2, 1e-4);
    // Setting the world position undoes those steps in reverse: (10, -4) less (10, 0) is (0, -4),
    // turned back (-4, 0), halved (-2, 0); depth is 0 - 1.
    child->setPosition({10, -4, 0});
    expectNear(child->localPosition(), {-2, 0, -1});
}

TEST(Transform, ReparentingKeepsTheWorldPoseWhenAsked) {
    eng::Game g;
    auto* a = g.createObject("a");
    auto* b = g.createObject("b");
    auto* c = g.createObject("c", a);
    a->setLocalPosition({3, 3, 0});
    b->setLocalPosition({-1, 0, 0});
    b->setLocalRotation(30);
    c->setLocalPosition({1, 1, 0});
    eng::Vec3 before = c->position();
    // b is turned by 30 degrees, so holding c at world (4, 4) with rotation 0 needs new local
    // values.
    c->setParent(b);
    expectNear(c->position(), before);
    EXPECT_NEAR(c->rotation(), 0, 1e-4);
    EXPECT_EQ(b->child(0), c);
    EXPECT_EQ(a->childCount(), 0);
    eng::Vec3 local = c->localPosition();
    c->setParent(a, false);
    expectNear(c->localPosition(), local);
    expectNear(c->position(), local + eng::Vec3{3, 3, 0});
}

TEST(Transform, ChildrenByIndexNameAndPath) {
    eng::Game g;
    auto* root = g.createObject("root");
    auto* body = g.createObject("Body", root);
    auto* gun = g.createObject("Gun", body);
    EXPECT_EQ(root->child(0), body);
    EXPECT_EQ(root->child(1), nullptr);
    EXPECT_EQ(root->child(-1), nullptr);
    EXPECT_EQ(root->findChild("Body/Gun"), gun);
    EXPECT_EQ(root->findChild("Body/Nope"), nullptr);
    EXPECT_EQ(gun->path(), "root/Body/Gun");
    // From the world: the path starts at a top-level object, inactive ones included.
    body->setActive(false);
    EXPECT_EQ(g.find("root/Body/Gun"), gun);
    EXPECT_EQ(g.find("root"), root);
    EXPECT_EQ(g.find("Body/Gun"), nullptr);
    EXPECT_EQ(g.find("root/Nope"), nullptr);
}
