/*
 * Small value types for positions, colours and 2D transforms, with a few scalar helpers. An
 * Affine2 is built from translation, rotation and scale, chained by multiplication, and taken
 * apart again by rotationDegrees and scale. Its trigonometry goes through math:: and not the C
 * library, so that a pose has the same bits on every platform.
 */
#pragma once
#include <cmath>

#include "engine/core/PortableMath.hpp"

namespace eng {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

// A 2D affine map (column-major 2x2 plus translation); z is carried beside it.
struct Affine2 {
    // (a, b) is where the x axis lands and (c, d) where the y axis does; the defaults are the
    // identity.
    float a = 1, b = 0, c = 0, d = 1;  // x' = a*x + c*y + tx, y' = b*x + d*y + ty
    float tx = 0, ty = 0;

    static Affine2 trs(Vec2 t, float degrees, Vec2 s) {
        // Most objects stand unrotated: cos and sin of (signed) zero are exactly 1 and that zero.
        float r = degrees * kDegToRad;
        float cs = degrees == 0 ? 1.f : math::cos(r), sn = degrees == 0 ? r : math::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // The right-hand map applies first, so a world transform is parent * local.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves the translation out: for directions and offsets, not points.
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 inverse() const {
        float det = a * d - b * c;
        // A zero scale on either axis flattens the plane and cannot be undone; the identity comes
        // back instead of infinities.
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Read from the x axis alone, within -180 to 180. A mirrored x therefore shows as a half turn:
    // scale (-1, 1) at 0 degrees reads back as -180 here and as (1, -1) from scale().
    float rotationDegrees() const { return math::atan2(b, a) * kRadToDeg; }
    Vec2 scale() const {
        float sx = std::sqrt(a * a + b * b);
        float det = a * d - b * c;
        // x is never negative; y carries the determinant's sign, and so any mirroring.
        return {sx, sx == 0 ? 0 : det / sx};
    }
};

inline float moveTowards(float current, float target, float maxDelta) {
    // Lands exactly on the target instead of stepping past it: 5 towards 6 by at most 2 gives 6.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

inline float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
// t is not clamped, so values outside 0 to 1 extrapolate.
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace eng
