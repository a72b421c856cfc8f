#include "game/enemies/En_VanGrenader.hpp"

#include "engine/core/Fields.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(En_VanGrenader);

}  // namespace rg
