/*
 * Adds the box's size to the shared collider fields and checks, and registers the type.
 */
#include "engine/physics/BoxCollider2D.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace eng {

void BoxCollider2D::fields(Fields& f) {
    Collider2D::fields(f);
    f.field("size", size);
}

void BoxCollider2D::validate(Validation& v) const {
    Collider2D::validate(v);
    // Zero passes here, but ColliderShape then builds no shape from it.
    if (size.x < 0 || size.y < 0) v.fail("size", "a width and height of 0 or more");
}

ENG_REGISTER_BEHAVIOUR(BoxCollider2D);

}  // namespace eng
