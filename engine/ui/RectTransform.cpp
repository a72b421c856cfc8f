/*
 * Turns anchors, pivot and size into a size and an anchor point, both measured against the
 * parent's rect.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace eng {

ENG_REGISTER_BEHAVIOUR(RectTransform);

void RectTransform::fields(Fields& f) {
    f.field("anchorMin", anchorMin)
        .field("anchorMax", anchorMax)
        .field("pivot", pivot)
        .field("size", sizeDelta);
}

Vec2 RectTransform::sizeIn(const Rect& parent) const {
    return {parent.width() * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parent.height() * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Vec2 RectTransform::anchorPointIn(const Rect& parent) const {
    // The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.5 give 0.5, the
    // parent's middle.
    Vec2 a{lerp(anchorMin.x, anchorMax.x, pivot.x), lerp(anchorMin.y, anchorMax.y, pivot.y)};
    return {parent.min.x + parent.width() * a.x, parent.min.y + parent.height() * a.y};
}

}  // namespace eng
