#pragma once
#include <vector>

#include "engine/core/EventList.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiBinding.hpp"

namespace eng {

// A clickable widget. Content binds handlers by name (onClick); code adds its own to clicked.
// A click reaches nothing while the button is not interactable.
class Button : public Selectable {
  public:
    std::vector<UiBinding> onClick;
    EventList<> clicked;

    void fields(Fields& f) override;
    void validate(Validation& v) const override;
    void onPointerClick() override;
    // What a tap does: the bound handlers in order, then the code's.
    void click();
};

}  // namespace eng
