/*
 * Adds the circle's radius to the shared collider fields and checks, and registers the type.
 */
#include "engine/physics/CircleCollider2D.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace eng {

void CircleCollider2D::fields(Fields& f) {
    Collider2D::fields(f);
    f.field("radius", radius);
}

void CircleCollider2D::validate(Validation& v) const {
    Collider2D::validate(v);
    // Zero passes here, but ColliderShape then builds no shape from it.
    if (radius < 0) v.fail("radius", "a radius of 0 or more");
}

ENG_REGISTER_BEHAVIOUR(CircleCollider2D);

}  // namespace eng
