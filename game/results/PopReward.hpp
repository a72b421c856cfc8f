#pragma once
#include "engine/anim/Sprite.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/data/Rewards.hpp"

namespace rg {

class RewardSystem;

// One dropped pick-up: appears where the enemy died, then flies on fixed steps in a straight line to
// its ability button and grants its kind when it gets there.
class PopReward : public eng::Behaviour {
  public:
    eng::Vec2 destination;
    eng::Vec2 dir;
    bool startMove = false;
    eng::Ref<RewardSystem> Rewardsys;
    Rewards kind = Rewards::None;

    static constexpr float kStep = 0.4f;  // world units per fixed step

    void fields(eng::Fields& f) override;
    void fixedUpdate() override;

    void setCoordinates(eng::Vec2 dest, RewardSystem* rs, const eng::Asset<eng::Sprite>& sprite,
                        Rewards reward);
    void startmove() { startMove = true; }  // the end of the appearing animation

  private:
    bool arrived_ = false;
};

}  // namespace rg
