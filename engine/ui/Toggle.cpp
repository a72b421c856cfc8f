/*
 * Keeps a switch's flag and what shows it in step: waking, clicks and code all end in one silent
 * setter, and only a real change goes on to the handlers.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/Graphic.hpp"

namespace eng {

ENG_REGISTER_BEHAVIOUR(Toggle);

void Toggle::fields(Fields& f) {
    selectableFields(f);
    f.field("isOn", isOn)
        .field("graphic", graphic)
        .field("onState", onState)
        .field("offState", offState)
        .field("onValueChanged", onValueChanged);
}

void Toggle::validate(Validation& v) const {
    for (size_t i = 0; i < onValueChanged.size(); ++i)
        if (std::string p = onValueChanged[i].problem(); !p.empty())
            v.fail("onValueChanged[" + std::to_string(i) + "]", p);
}

void Toggle::awake() {
    // Applies the loaded value to the visuals; setIsOn would return early here, as the value
    // equals itself.
    setIsOnWithoutNotify(isOn);
}

void Toggle::onPointerClick() {
    if (isInteractable()) setIsOn(!isOn);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn = on;
    if (Graphic* g = graphic.get()) g->setEnabled(on);
    if (GameObject* o = onState.get()) o->setActive(on);
    if (GameObject* o = offState.get()) o->setActive(!on);
}

void Toggle::setIsOn(bool on) {
    // Also ends the recursion when a handler sets the value just set.
    if (on == isOn) return;
    setIsOnWithoutNotify(on);
    // Loops over a copy, so a handler may change the list; a failed binding is logged and the rest
    // still run.
    for (auto& b : std::vector<UiBinding>(onValueChanged))
        if (std::string p = b.invoke(on); !p.empty() && inWorld())
            game().log().error(gameObject().path() + ": value-changed handler not called: " + p);
    valueChanged.raise(on);
}

}  // namespace eng
