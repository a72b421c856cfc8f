#pragma once
#include "engine/core/Behaviour.hpp"

namespace rg {

// A zone past the right edge of the view: whatever scenery touches it is removed.
class Destructor : public eng::Behaviour {
  public:
    void onCollisionEnter2D(eng::Collider2D& other) override;
    void onTriggerEnter2D(eng::Collider2D& other) override;
};

}  // namespace rg
