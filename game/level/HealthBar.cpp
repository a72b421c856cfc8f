/*
 * Keeps a value beside its maximum and mirrors their ratio in the x scale of child 0; at zero a
 * hit hides the fill through the renderer that suits the bar's kind.
 */
#include "game/level/HealthBar.hpp"

#include <algorithm>

#include "engine/anim/SpriteRenderer.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"

namespace rg {

void HealthBar::fields(eng::Fields& f) {
    f.field("isPlayerHB", isPlayerHB);
}

void HealthBar::start() {
    findFill();
}

void HealthBar::findFill() {
    if (!fill) fill = gameObject().child(0);
}

void HealthBar::setVal(float val) {
    max = val;
    value = val;
}

// With max 200 and value 50, a hit of 20 leaves 30 and a scale of 0.15, while a hit of 60 clamps
// to 0 and hides the fill.
void HealthBar::decrease(float amount) {
    findFill();  // a hit may arrive before the bar's first frame
    value = std::max(0.f, value - amount);
    if (value > 0) {
        if (fill && max > 0) fill->setLocalScale({value / max, 1});
    } else {
        hideFill();
    }
}

void HealthBar::increase(float amount) {
    findFill();
    value = std::min(max, value + amount);
    // Until setVal runs max is 0, and this test keeps 0 / 0 out of the scale.
    if (fill && max > 0) fill->setLocalScale({value / max, 1});
}

void HealthBar::incTo(float ratio) {
    findFill();
    value = max * ratio;
    if (fill) fill->setLocalScale({ratio, 1});
}

void HealthBar::hideFill() {
    if (!fill) return;
    if (isPlayerHB) {
        if (auto* image = fill->getComponent<eng::Image>()) image->setEnabled(false);
    } else if (auto* sprite = fill->getComponent<eng::SpriteRenderer>()) {
        sprite->setEnabled(false);
    }
}

ENG_REGISTER_BEHAVIOUR(HealthBar);

}  // namespace rg
