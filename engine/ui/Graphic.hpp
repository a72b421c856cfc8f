#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"

namespace eng {

// What UI widgets draw (images and texts): a colour, and whether it catches pointers, so a click
// hits the topmost graphic under the finger and nothing behind it.
class Graphic : public Behaviour {
  public:
    Color color;
    bool raycastTarget = true;

  protected:
    void graphicFields(Fields& f);
};

}  // namespace eng
