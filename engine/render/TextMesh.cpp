/*
 * Registers the behaviour and passes its data members to a Fields object in one chained call, each
 * under its own name.
 */
#include "engine/render/TextMesh.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace eng {

ENG_REGISTER_BEHAVIOUR(TextMesh);

void TextMesh::fields(Fields& f) {
    f.field("text", text)
        .field("font", font)
        .field("characterSize", characterSize)
        .field("color", color)
        .field("anchor", anchor)
        .field("sortingOrder", sortingOrder);
}

}  // namespace eng
