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

  private:
    // The handlers being called, copied since a handler may change the list; kept for the
    // capacity (a click within a click of the same button copies into a list of its own).
    std::vector<UiBinding> calling_;
    bool clicking_ = false;
};

}  // namespace eng
