#include <gtest/gtest.h>

#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <cstring>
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
        b2Vec2 v[4] = {
            r.lowerBound, {r.upperBound.x, r.lowerBound.y}, r.upperBound, {r.lowerBound.x, r.upperBound.y}};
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

// A shape that only moved is shifted rather than built again; its placed shape must be the one a
// fresh build there makes, to the bit (the contacts and point casts depend on every vertex).
TEST(Shapes, AShapeThatOnlyMovedIsTheShapeBuiltThereAfresh) {
    eng::Game g;
    eng::GameObject* o = object(g, "o", {0, 0});
    eng::BoxCollider2D* b = box(o, {1.3f, 0.7f});
    b->offset = {0.1f, -0.35f};
    eng::CircleCollider2D* c = circle(object(g, "c", {0, 0}), 0.45f);
    c->offset = {-0.2f, 0.3f};
    const eng::Affine2 frames[] = {
        eng::Affine2::trs({0, 0}, 0, {1, 1}), eng::Affine2::trs({0, 0}, 30, {1, 1}),
        eng::Affine2::trs({0, 0}, 0, {-1, 1}), eng::Affine2::trs({0, 0}, -73.5f, {0.3f, 2.7f}),
        eng::Affine2{0.6f, 0.2f, -0.1f, 1.4f, 0, 0}};  // skewed: a parallelogram
    const eng::Vec2 moves[][2] = {{{0, 0}, {0.1f, 0}},
                                  {{3.7f, -2.2f}, {3.8f, -2.2f}},
                                  {{0.f, 0.f}, {-0.f, -0.f}},
                                  {{1e5f, 3}, {1e5f + 0.0078125f, 3.1f}},
                                  {{-7.3f, 1e-6f}, {250.25f, -1e-7f}}};
    auto bits = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    for (size_t f = 0; f < std::size(frames); ++f)
        for (size_t k = 0; k < std::size(moves); ++k) {
            SCOPED_TRACE(testing::Message() << "frame " << f << ", move " << k);
            eng::Affine2 from = frames[f], to = frames[f];
            from.tx = moves[k][0].x, from.ty = moves[k][0].y;
            to.tx = moves[k][1].x, to.ty = moves[k][1].y;
            for (const eng::Collider2D* collider :
                 {static_cast<const eng::Collider2D*>(b), static_cast<const eng::Collider2D*>(c)}) {
                eng::ColliderShape moved, fresh;
                ASSERT_TRUE(moved.build(*collider, from));
                ASSERT_TRUE(moved.build(*collider, to));
                ASSERT_TRUE(fresh.build(*collider, to));
                EXPECT_TRUE(bits(moved.aabb(), fresh.aabb()));
                if (collider == c) {
                    const auto& x = static_cast<const b2CircleShape&>(moved.shape());
                    const auto& y = static_cast<const b2CircleShape&>(fresh.shape());
                    EXPECT_TRUE(bits(x.m_p, y.m_p) && bits(x.m_radius, y.m_radius));
                    continue;
                }
                const auto& x = static_cast<const b2PolygonShape&>(moved.shape());
                const auto& y = static_cast<const b2PolygonShape&>(fresh.shape());
                ASSERT_EQ(x.m_count, 4);
                EXPECT_TRUE(bits(x.m_centroid, y.m_centroid));
                for (int i = 0; i < 4; ++i) {
                    EXPECT_TRUE(bits(x.m_vertices[i], y.m_vertices[i])) << "vertex " << i;
                    EXPECT_TRUE(bits(x.m_normals[i], y.m_normals[i])) << "normal " << i;
                }
            }
        }
    // A change of anything but the translation builds anew.
    eng::ColliderShape s;
    ASSERT_TRUE(s.build(*b, frames[1]));
    b->size = {2, 2};
    ASSERT_TRUE(s.build(*b, frames[1]));
    EXPECT_FLOAT_EQ(s.aabb().upperBound.x - s.aabb().lowerBound.x,
                    2 * (std::cos(0.5236f) + std::sin(0.5236f)));
}
