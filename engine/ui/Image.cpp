/*
 * Declares the shared graphic fields first, then the sprite and whether its aspect is kept.
 */
#include "engine/ui/Image.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace eng {

ENG_REGISTER_BEHAVIOUR(Image);

void Image::fields(Fields& f) {
    graphicFields(f);
    f.field("sprite", sprite).field("preserveAspect", preserveAspect);
}

}  // namespace eng
