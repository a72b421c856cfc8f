#pragma once
#include "engine/core/Behaviour.hpp"

namespace rg {

// The stock counter on an ability button: shows the count (text at child 0 of child 0) and makes
// the button unclickable at 0.
class Buttons : public eng::Behaviour {
  public:
    int value = 0;

    void fields(eng::Fields& f) override;

    void setVal(int val);
    void disableButton();
    void decrease();
    void increase();

  private:
    void show();
    void setInteractable(bool on);
};

}  // namespace rg
