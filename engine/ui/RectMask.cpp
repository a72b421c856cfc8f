/*
 * Registers the mask, which declares no fields; UiSystem does the clipping.
 */
#include "engine/ui/RectMask.hpp"

#include "engine/core/TypeRegistry.hpp"

namespace eng {

ENG_REGISTER_BEHAVIOUR(RectMask);

}  // namespace eng
