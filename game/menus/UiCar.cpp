/*
 * Swaps a car's plain picture for the one with the turret; the swap goes one way, and each picture
 * is checked on its own, so a missing one does not stop the other from changing.
 */
#include "game/menus/UiCar.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(UiCar);

void UiCar::fields(eng::Fields& f) {
    f.field("disabledTurret", disabledTurret).field("enabledTurret", enabledTurret);
    f.op("enableTurret", &UiCar::enableTurret);
}

void UiCar::validate(eng::Validation& v) const {
    if (!disabledTurret) v.fail("disabledTurret", "the car's picture without its turret");
    if (!enabledTurret) v.fail("enabledTurret", "the car's picture with its turret");
}

void UiCar::enableTurret() {
    if (disabledTurret) disabledTurret->setActive(false);
    if (enabledTurret) enabledTurret->setActive(true);
}

}  // namespace rg
