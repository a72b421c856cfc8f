#pragma once
#include "engine/anim/Rect.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"

namespace eng {

// The rectangle of a UI object inside its parent's. Anchors pick points of the parent's rect
// (0..1); the object's local position is its pivot's offset from the anchor point, and size is
// added to the anchors' span (so stretched anchors with size 0 fill the parent). Canvas units are
// reference pixels (1920 x 1080).
class RectTransform : public Behaviour {
  public:
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    void fields(Fields& f) override;

    // Its rect in its own local space: the pivot at the origin.
    static Rect localRect(Vec2 size, Vec2 pivot) {
        return {Vec2{-pivot.x * size.x, -pivot.y * size.y},
                Vec2{(1 - pivot.x) * size.x, (1 - pivot.y) * size.y}};
    }
    // Its size and the anchor point its position counts from, given the parent's local rect.
    Vec2 sizeIn(const Rect& parent) const;
    Vec2 anchorPointIn(const Rect& parent) const;
};

}  // namespace eng
