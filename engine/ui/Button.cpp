/*
 * A pointer click and a direct click() take the same path: the interactable check, the bound
 * handlers in list order, then the clicked event.
 */
#include "engine/ui/Button.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace eng {

ENG_REGISTER_BEHAVIOUR(Button);

void Button::fields(Fields& f) {
    selectableFields(f);
    f.field("onClick", onClick);
}

void Button::validate(Validation& v) const {
    for (size_t i = 0; i < onClick.size(); ++i)
        if (std::string p = onClick[i].problem(); !p.empty()) v.fail("onClick[" + std::to_string(i) + "]", p);
}

void Button::onPointerClick() {
    click();
}

void Button::click() {
    if (!isInteractable()) return;
    std::vector<UiBinding> nested;
    std::vector<UiBinding>& calls = clicking_ ? nested : calling_;
    calls.assign(onClick.begin(), onClick.end());
    // Only the outermost click clears the flag; a nested one leaves it set, since the outer loop
    // is still walking calling_.
    const bool outer = !clicking_;
    clicking_ = true;
    for (auto& b : calls)
        if (std::string p = b.invoke(); !p.empty() && inWorld())
            game().log().error(gameObject().path() + ": click handler not called: " + p);
    if (outer) clicking_ = false;
    clicked.raise();
}

}  // namespace eng
