#pragma once
#include "engine/physics/Collider2D.hpp"

namespace eng {

// A circle around offset. Under a non-uniform scale the radius follows the larger axis.
class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

    void fields(Fields& f) override;
    void validate(Validation& v) const override;
    Shape shape() const override { return Shape::Circle; }
    float localRadius() const override { return radius; }
};

}  // namespace eng
