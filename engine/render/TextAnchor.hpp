#pragma once
#include <array>
#include <span>

#include "engine/core/Math.hpp"

namespace eng {

// Where text sits in its box (or around its point, for world text).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

inline std::span<const char* const> enumNames(TextAnchor) {
    static constexpr std::array<const char*, 9> names = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                         "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                         "LowerLeft",  "LowerCenter",  "LowerRight"};
    return names;
}

// 0..1 of the box from its bottom left: UpperLeft is (0, 1).
inline Vec2 anchorFraction(TextAnchor a) {
    int i = int(a);
    return {float(i % 3) * 0.5f, 1 - float(i / 3) * 0.5f};
}

}  // namespace eng
