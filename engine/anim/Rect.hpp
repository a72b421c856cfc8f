#pragma once
#include <algorithm>

#include "engine/core/Math.hpp"

namespace eng {

// An axis-aligned rectangle in world units (what a sprite covers, a collider's bounds).
struct Rect {
    Vec2 min, max;

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 size() const { return {width(), height()}; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool overlaps(const Rect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    // The bounds of points: start from one point and grow by the others.
    static Rect around(Vec2 p) { return {p, p}; }
    void grow(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace eng
