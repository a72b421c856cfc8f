/*
 * Declares the colour and pointer flag for derived widgets' own fields().
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/Fields.hpp"

namespace eng {

void Graphic::graphicFields(Fields& f) {
    f.field("color", color).field("raycastTarget", raycastTarget);
}

}  // namespace eng
