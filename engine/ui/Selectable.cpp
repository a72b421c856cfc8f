/*
 * Declares the settings that buttons and toggles share, for their own fields() to call; the press
 * count is not among them.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/core/Fields.hpp"

namespace eng {

void Selectable::selectableFields(Fields& f) {
    f.field("interactable", interactable)
        .field("normalColor", normalColor)
        .field("pressedColor", pressedColor)
        .field("disabledColor", disabledColor)
        .field("isBack", isBack)
        .field("isDefault", isDefault)
        .field("takesPointer", takesPointer);
}

}  // namespace eng
