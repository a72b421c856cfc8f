/*
 * Keeps a cursor, i, over the car's child objects and switches their sprites on or off as it
 * moves. The other methods call collect() before using the list, so an animation event that comes
 * ahead of start() finds it filled.
 */
#include "game/level/CarDamageSystem.hpp"

#include "engine/anim/SpriteRenderer.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"

namespace rg {

void CarDamageSystem::fields(eng::Fields& f) {
    // Bound to animation events by designers who want a car to flash its damage.
    f.op("inc", &CarDamageSystem::inc)
        .op("removeAll", &CarDamageSystem::removeAll)
        .op("enableAll", &CarDamageSystem::enableAll);
}

void CarDamageSystem::start() {
    collect();
}

void CarDamageSystem::collect() {
    if (collected_) return;
    collected_ = true;
    damages.clear();
    for (auto* c : gameObject().children()) damages.emplace_back(c);
    count = int(damages.size());
    i = 0;
}

void CarDamageSystem::show(int index, bool on) {
    if (index < 0 || index >= int(damages.size()) || !damages[size_t(index)]) return;
    if (auto* sprite = damages[size_t(index)]->getComponent<eng::SpriteRenderer>()) sprite->setEnabled(on);
}

// With four overlays and a ratio of 0.5, shares 0, 0.25 and 0.5 pass, so three show and i ends at
// 3. A car without children fails i < count first, so nothing is divided by zero.
void CarDamageSystem::incTo(float ratio) {
    collect();
    while (i < count && float(i) / float(count) <= ratio) {
        show(i, true);
        ++i;
    }
}

void CarDamageSystem::decTo(float ratio) {
    collect();
    while (i > 0 && ratio <= float(i) / float(count)) {
        --i;
        show(i, false);
    }
}

void CarDamageSystem::inc() {
    collect();
    if (i < count) show(i++, true);
}

void CarDamageSystem::removeAll() {
    collect();
    for (int k = 0; k < count; ++k) show(k, false);
    i = 0;
}

void CarDamageSystem::enableAll() {
    collect();
    for (int k = 0; k < count; ++k) show(k, true);
    i = count;
}

ENG_REGISTER_BEHAVIOUR(CarDamageSystem);

}  // namespace rg
