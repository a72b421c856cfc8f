#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace eng {

class Graphic;

// The pointer-facing part of buttons and toggles: interactable or not, pressed or not, and the
// tint that shows it on everything the widget draws (a disabled widget is greyed and faded).
class Selectable : public Behaviour {
  public:
    bool interactable = true;
    // The screen's Back: Escape or a pad's B presses it when no pointer is used.
    bool isBack = false;
    // Where the focus starts on its screen when a key or pad first shows it (Play on the title).
    bool isDefault = false;
    // False for a widget whose touches its own behaviour reads (the garage's tabs): pointers pass
    // it by, and only the focus presses it.
    bool takesPointer = true;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.72f, 0.72f, 0.72f, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 0.45f};

    // Touches pass it by until this unscaled time (UiSystem::holdAfterClick): the second tap of a
    // double tap must not buy again what the first one bought, nor what its purchase moved under
    // the finger. It stays interactable meanwhile: nothing greys for half a second.
    double ignorePressesUntil = 0;

    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    bool ignoresPresses(double unscaledNow) const { return unscaledNow < ignorePressesUntil; }
    bool isPressed() const { return presses_ > 0; }
    Color tint() const { return !interactable ? disabledColor : isPressed() ? pressedColor : normalColor; }

    // A pointer went down on it and came up on it again.
    virtual void onPointerClick() {}

  protected:
    void selectableFields(Fields& f);

  private:
    friend class UiSystem;
    int presses_ = 0;
};

}  // namespace eng
