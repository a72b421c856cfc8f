/*
 * Places a collider's circle or box in world coordinates and answers point and overlap tests on
 * the result. A full build stores the matrix without its translation, the offset and the size,
 * together with the untranslated corners or centre; a later build with the same values only adds
 * the new translation. Both paths for a box end in finish, which derives normals and bounds. Each
 * build starts out invalid, and the tests answer false until one succeeds.
 */
#include "engine/physics/ColliderShape.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/Collider2D.hpp"

namespace eng {

namespace {

bool finite(const Affine2& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

b2Vec2 b2(Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

ColliderShape::ColliderShape() {
    // Box2D leaves the vertex arrays unset; keep copies of an unbuilt shape well defined.
    for (int i = 0; i < b2_maxPolygonVertices; ++i) polygon_.m_vertices[i] = polygon_.m_normals[i] = {0, 0};
    aabb_.lowerBound = aabb_.upperBound = {0, 0};
}

bool ColliderShape::build(const Collider2D& collider, const Affine2& m) {
    // Cleared first, so that every early return below leaves a shape the tests refuse.
    valid_ = false;
    if (!finite(m)) return false;
    Vec2 o = collider.offset;
    const bool circle = collider.shape() == Collider2D::Shape::Circle;
    // The radius travels in the size slot, so one frame comparison serves both shapes. The circle
    // flag is compared separately, since a box could hold the same numbers.
    const Vec2 size = circle ? Vec2{collider.localRadius(), 0} : collider.localHalfExtents();
    if (framed_ && circle == isCircle_ && sameFrame(m, o, size)) {
        // Only the translation changed: m.apply(p) is (a*x + c*y) + tx, the sums kept below.
        if (circle) {
            // The scaled radius depends only on values in the frame, so the one from the last full
            // build still holds. The same goes for axisAligned_ and the corner order of a box.
            const float r = circle_.m_radius;
            Vec2 c{linear_[0].x + m.tx, linear_[0].y + m.ty};
            if (!std::isfinite(c.x + r) || !std::isfinite(c.y + r) || !std::isfinite(c.x - r) ||
                !std::isfinite(c.y - r))
                return false;
            circle_.m_p = b2(c);
            aabb_.lowerBound = {c.x - r, c.y - r};
            aabb_.upperBound = {c.x + r, c.y + r};
            valid_ = true;
            return true;
        }
        for (int i = 0; i < 4; ++i) polygon_.m_vertices[i] = {linear_[i].x + m.tx, linear_[i].y + m.ty};
        return finish();
    }
    // Dropped before isCircle_ and linear_ are overwritten, so a full build that fails halfway is
    // never reused by the short path.
    framed_ = false;
    if (circle) {
        isCircle_ = true;
        // The lengths of the matrix columns are the scales of the two axes. With a=3, b=4, c=0,
        // d=2 they are 5 and 2, so a local radius of 0.5 becomes 2.5.
        float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
        float r = collider.localRadius() * std::max(sx, sy);
        // Written as a negated comparison so that a NaN radius is refused too.
        if (!(r > 0) || !std::isfinite(r)) return false;
        Vec2 c = m.apply(o);
        if (!std::isfinite(c.x + r) || !std::isfinite(c.y + r) || !std::isfinite(c.x - r) ||
            !std::isfinite(c.y - r))
            return false;
        circle_.m_p = b2(c);
        circle_.m_radius = r;
        aabb_.lowerBound = {c.x - r, c.y - r};
        aabb_.upperBound = {c.x + r, c.y + r};
        linear_[0] = m.applyVector(o);
        remember(m, o, size);
        valid_ = true;
        return true;
    }
    isCircle_ = false;
    // Mirroring still counts as aligned. A quarter turn does not, and takes the general test in
    // overlaps.
    axisAligned_ = m.b == 0 && m.c == 0;
    Vec2 h = size;
    float det = m.a * m.d - m.b * m.c;
    // A quarter of the placed box's area: half extents of 0.5 under scales 2 and 3 give 1.5 for a
    // box covering 6. The limit turns away boxes flattened almost to a line.
    float area = std::fabs(det) * h.x * h.y;
    if (!(h.x > 0) || !(h.y > 0) || !(area > 1e-12f)) return false;
    Vec2 local[4] = {
        {o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
    // A mirroring matrix turns the winding clockwise; Box2D wants counter-clockwise.
    if (det < 0) std::swap(local[1], local[3]);
    for (int i = 0; i < 4; ++i) {
        linear_[i] = m.applyVector(local[i]);
        polygon_.m_vertices[i] = {linear_[i].x + m.tx, linear_[i].y + m.ty};
    }
    // Stored even if finish then fails: linear_ is complete, and the same corners may pass under
    // another translation.
    remember(m, o, size);
    return finish();
}

bool ColliderShape::finish() {
    b2Vec2 centroid{0, 0};
    // The mean of the corners is the centroid only because the shape is a parallelogram.
    for (int i = 0; i < 4; ++i) centroid += 0.25f * polygon_.m_vertices[i];
    // A parallelogram: opposite edges share a normal, negated.
    for (int i = 0; i < 2; ++i) {
        b2Vec2 e = polygon_.m_vertices[i + 1] - polygon_.m_vertices[i];
        // Turning a counter-clockwise edge this way points outward: a bottom edge (2, 0) gives (0,
        // -1) once normalised.
        b2Vec2 n{e.y, -e.x};
        float len = n.Normalize();
        // Needed despite the area check, because adding a large translation can round corners
        // together: near x = 1e9 floats are 64 apart, so a unit box loses its width.
        if (!(len > 0)) return false;
        polygon_.m_normals[i] = n;
        polygon_.m_normals[i + 2] = -n;
    }
    polygon_.m_count = 4;
    polygon_.m_centroid = centroid;
    polygon_.m_radius = 0;  // exact edges: no collision skin
    b2Vec2 lo = polygon_.m_vertices[0], hi = lo;
    for (int i = 1; i < 4; ++i) {
        lo = b2Min(lo, polygon_.m_vertices[i]);
        hi = b2Max(hi, polygon_.m_vertices[i]);
    }
    aabb_.lowerBound = lo;
    aabb_.upperBound = hi;
    // Finite inputs can still overflow (a huge scale); Box2D's tree must never see those bounds.
    valid_ = aabb_.IsValid() && std::isfinite(hi.x - lo.x) && std::isfinite(hi.y - lo.y);
    return valid_;
}

void ColliderShape::remember(const Affine2& m, Vec2 offset, Vec2 size) {
    // The translation is left out on purpose, as it is what the short path replaces. The order
    // must match the array in sameFrame.
    const float f[8] = {m.a, m.b, m.c, m.d, offset.x, offset.y, size.x, size.y};
    std::copy(f, f + 8, frame_);
    framed_ = true;
}

bool ColliderShape::sameFrame(const Affine2& m, Vec2 offset, Vec2 size) const {
    // By bits: a signed zero or a NaN must not pass for another value.
    const float f[8] = {m.a, m.b, m.c, m.d, offset.x, offset.y, size.x, size.y};
    return std::memcmp(f, frame_, sizeof f) == 0;
}

const b2Shape& ColliderShape::shape() const {
    if (isCircle_) return circle_;
    return polygon_;
}

bool ColliderShape::testPoint(Vec2 p) const {
    if (!valid_ || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    b2Transform identity;
    identity.SetIdentity();
    if (isCircle_) {
        b2Vec2 d = b2(p) - circle_.m_p;
        // Squared lengths avoid a root, and a point exactly on the rim counts as inside.
        return b2Dot(d, d) <= circle_.m_radius * circle_.m_radius;
    }
    return polygon_.TestPoint(identity, b2(p));
}

bool ColliderShape::overlaps(const ColliderShape& other) const {
    if (!valid_ || !other.valid_) return false;
    if (!b2TestOverlap(aabb_, other.aabb_)) return false;
    if (isCircle_ && other.isCircle_) {
        b2Vec2 d = circle_.m_p - other.circle_.m_p;
        float r = circle_.m_radius + other.circle_.m_radius;
        // Circles that just touch overlap: radii 1 and 2 with centres 3 apart compare 9 with 9.
        return b2Dot(d, d) <= r * r;
    }
    // Two unrotated boxes whose bounds share an inside are overlapping for any tolerance; bounds that
    // only touch are left to Box2D, whose tolerance decides those.
    if (axisAligned_ && other.axisAligned_ && aabb_.upperBound.x > other.aabb_.lowerBound.x &&
        other.aabb_.upperBound.x > aabb_.lowerBound.x && aabb_.upperBound.y > other.aabb_.lowerBound.y &&
        other.aabb_.upperBound.y > aabb_.lowerBound.y)
        return true;
    // The vertices are already in world space, so both shapes go in untransformed.
    b2Transform identity;
    identity.SetIdentity();
    return b2TestOverlap(&shape(), 0, &other.shape(), 0, identity, identity);
}

}  // namespace eng
