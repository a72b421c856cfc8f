#pragma once
#include <vector>

#include "engine/core/EventList.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiBinding.hpp"

namespace eng {

class GameObject;
class Graphic;

// An on/off switch: a click flips isOn; the check graphic shows while on. Changes call the
// handlers bound in content (operations taking a bool get the new value) and then the code's.
class Toggle : public Selectable {
  public:
    bool isOn = false;
    Ref<Graphic> graphic;  // the check mark
    // Shown only while on, and only while off: the state in words beside the check.
    Ref<GameObject> onState, offState;
    std::vector<UiBinding> onValueChanged;
    EventList<bool> valueChanged;

    void fields(Fields& f) override;
    void validate(Validation& v) const override;
    void awake() override;
    void onPointerClick() override;

    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
};

}  // namespace eng
