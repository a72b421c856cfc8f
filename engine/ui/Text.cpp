/*
 * Adds the string, font and layout settings to the shared graphic fields; UiSystem draws the text
 * from them.
 */
#include "engine/ui/Text.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace eng {

ENG_REGISTER_BEHAVIOUR(Text);

void Text::fields(Fields& f) {
    graphicFields(f);
    f.field("text", text)
        .field("font", font)
        .field("fontSize", fontSize)
        .field("alignment", alignment)
        .field("wrap", wrap);
}

}  // namespace eng
