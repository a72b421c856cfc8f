/*
 * Keeps a stock count, its label and its button in step: every count change ends by redrawing the
 * label, and the button is switched only at the edge between none and one.
 */
#include "game/level/Buttons.hpp"

#include <string>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/Counters.hpp"

namespace rg {

void Buttons::fields(eng::Fields& f) {
    f.field("value", value);
}

void Buttons::setVal(int val) {
    if (val == 0) disableButton();
    value = val;
    show();
}

void Buttons::disableButton() {
    setInteractable(false);
}

void Buttons::decrease() {
    value -= 1;
    if (value == 0) disableButton();
    show();
}

void Buttons::increase() {
    value += 1;
    // Only the step from 0 to 1 switches the button on; 1 to 2 leaves its state alone.
    if (value == 1) setInteractable(true);
    show();
}

void Buttons::show() {
    eng::GameObject* holder = gameObject().child(0);
    eng::GameObject* label = holder ? holder->child(0) : nullptr;
    // With a holder, label or text component absent, the count still changes and only the drawing
    // is skipped.
    if (auto* text = label ? label->getComponent<eng::Text>() : nullptr)
        text->text = counterText(value, kStockDigits);
}

void Buttons::setInteractable(bool on) {
    if (auto* button = getComponent<eng::Button>()) button->interactable = on;
}

ENG_REGISTER_BEHAVIOUR(Buttons);

}  // namespace rg
