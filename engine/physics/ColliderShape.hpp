#pragma once
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/core/Math.hpp"

namespace eng {

class Collider2D;

// A collider's shape placed in world space for Box2D's overlap and point tests. Vertices are baked
// into world coordinates, so any parent rotation and (even non-uniform) scale is exact: a scaled,
// rotated box is a parallelogram.
class ColliderShape {
  public:
    ColliderShape();
    // False when the shape is degenerate (zero or invalid size, zero scale, non-finite pose).
    bool build(const Collider2D& collider, const Affine2& world);
    bool valid() const { return valid_; }
    void reset() { valid_ = false; }
    const b2AABB& aabb() const { return aabb_; }
    bool testPoint(Vec2 p) const;
    bool overlaps(const ColliderShape& other) const;

    // The placed Box2D shape (a b2CircleShape or a b2PolygonShape).
    const b2Shape& shape() const;

  private:
    bool finish();  // normals, centroid and bounds from the vertices
    void remember(const Affine2& m, Vec2 offset, Vec2 size);
    bool sameFrame(const Affine2& m, Vec2 offset, Vec2 size) const;

    // What the last complete build was made from, and each corner (or the centre) under the
    // matrix without its translation: a shape that only moved adds the new translation to those
    // sums, the same float operations a full build makes, so its vertices come out identical.
    float frame_[8] = {};
    Vec2 linear_[4];
    bool framed_ = false;

    b2PolygonShape polygon_;
    b2CircleShape circle_;
    b2AABB aabb_{};
    bool isCircle_ = false;
    bool axisAligned_ = false;  // a box under no rotation or skew: its bounds are its shape
    bool valid_ = false;
};

}  // namespace eng
