#include "game/enemies/En_Van_Shotguner.hpp"

#include "engine/core/Fields.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(En_Van_Shotguner);

}  // namespace rg
