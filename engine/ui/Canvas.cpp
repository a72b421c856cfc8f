#include "engine/ui/Canvas.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/UiSystem.hpp"

namespace eng {

ENG_REGISTER_BEHAVIOUR(Canvas);

void Canvas::fields(Fields& f) {
    f.field("referenceResolution", referenceResolution)
        .field("sortingOrder", sortingOrder)
        .field("overVideo", overVideo);
}

void Canvas::awake() {
    // The UI system handles pointers and drawing for every canvas of the world.
    if (inWorld()) game().system<UiSystem>();
}

}  // namespace eng
