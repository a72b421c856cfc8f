#pragma once
#include "engine/core/Behaviour.hpp"

namespace rg {

// Drifts a scenery piece towards +x at the speed its spawner gave it.
class Move_Cloud : public eng::Behaviour {
  public:
    float speed = 0;  // units per second

    void fields(eng::Fields& f) override;
    void update() override;
};

}  // namespace rg
