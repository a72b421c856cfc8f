#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rg {

class GameplayManager;

// An endless layer: a wide sprite with a copy on each side, sliding towards +x at a share of the
// player's speed and jumping back one width once it has moved one width.
class Env_Movement : public eng::Behaviour {
  public:
    float length = 0;    // sprite width in world units, taken on the first frame
    float startpos = 0;  // x on the first frame
    float parallax = 0;  // share of the player's speed
    eng::Ref<GameplayManager> SpeedHolder;

    void fields(eng::Fields& f) override;
    void start() override;
    void update() override;
};

}  // namespace rg
