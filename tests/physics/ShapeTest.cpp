#include <gtest/gtest.h>

#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <random>

#include "ContactRecorder.hpp"
#include "engine/physics/ColliderShape.hpp"

using namespace physicstest;

namespace {

// Box2D's own answer for two placed boxes, with its tolerance: the shapes overlap when their
// distance is under ten epsilons, so bounds that only touch overlap too.
bool box2dOverlaps(const b2AABB& a, const b2AABB& b) {
    auto polygon = [](const b2AABB& r) {
        b2PolygonShape p;
        b2Vec2 v[4] = {r.lowerBound, {r.upperBound.x, r.lowerBound.y}, r.upperBound, {r.lowerBound.x, r.upperBound.y}};
        p.Set(v, 4);
        p.m_radius = 0;
        return p;
    };
    b2PolygonShape pa = polygon(a), pb = polygon(b);
    b2Transform identity;
    identity.SetIdentity();
    return b2TestOverlap(&pa, 0, &pb, 0, identity, identity);
}

}  // namespace

// Unrotated boxes take a shortcut past Box2D's distance test; it must answer exactly as that test
// does, touching edges and corners included. Positions on a coarse grid make exact touches common.
TEST(Shapes, UnrotatedBoxesOverlapExactlyAsBox2DSays) {
    eng::Game g;
    eng::BoxCollider2D* ca = box(object(g, "a", {0, 0}));
    eng::BoxCollider2D* cb = box(object(g, "b", {0, 0}));
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> cell(-6, 6), extent(1, 16);
    int touching = 0, apart = 0, overlapping = 0;
    for (int i = 0; i < 20000; ++i) {
        const float unit = i % 2 ? 0.125f : 0.1f;  // exact binary steps, and decimal ones that round
        ca->size = {float(extent(rng)) * unit, float(extent(rng)) * unit};
        cb->size = {float(extent(rng)) * unit, float(extent(rng)) * unit};
        ca->offset = {float(cell(rng)) * unit, float(cell(rng)) * unit};
        cb->offset = {float(cell(rng)) * unit, float(cell(rng)) * unit};
        eng::Affine2 ma = eng::Affine2::trs({float(cell(rng)) * 0.5f, 0}, 0, {i % 3 ? 1.f : -1.f, 1});
        eng::Affine2 mb = eng::Affine2::trs({0, float(cell(rng)) * 0.25f}, 0, {1, i % 5 ? 1.f : 2.f});
        eng::ColliderShape sa, sb;
        ASSERT_TRUE(sa.build(*ca, ma));
        ASSERT_TRUE(sb.build(*cb, mb));
        const bool expected = b2TestOverlap(sa.aabb(), sb.aabb()) && box2dOverlaps(sa.aabb(), sb.aabb());
        ASSERT_EQ(sa.overlaps(sb), expected) << "case " << i;
        ASSERT_EQ(sb.overlaps(sa), expected) << "case " << i;
        const b2AABB &x = sa.aabb(), &y = sb.aabb();
        if (x.upperBound.x == y.lowerBound.x || y.upperBound.x == x.lowerBound.x ||
            x.upperBound.y == y.lowerBound.y || y.upperBound.y == x.lowerBound.y)
            ++touching;
        (expected ? overlapping : apart)++;
    }
    // The table is worth something only if it met every kind of case.
    EXPECT_GT(touching, 500);
    EXPECT_GT(overlapping, 2000);
    EXPECT_GT(apart, 2000);
}
