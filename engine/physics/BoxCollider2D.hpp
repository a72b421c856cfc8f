#pragma once
#include "engine/physics/Collider2D.hpp"

namespace eng {

// A rectangle of size (width, height) in the object's local space, centred on offset.
class BoxCollider2D : public Collider2D {
  public:
    Vec2 size{1, 1};

    void fields(Fields& f) override;
    void validate(Validation& v) const override;
    Shape shape() const override { return Shape::Box; }
    Vec2 localHalfExtents() const override { return size * 0.5f; }
};

}  // namespace eng
