#pragma once
#include "engine/core/Behaviour.hpp"

namespace eng {

// Clips what the object's children draw (and where they catch pointers) to its rect: the
// viewport of a scroll view.
class RectMask : public Behaviour {
  public:
    void fields(Fields&) override {}
};

}  // namespace eng
