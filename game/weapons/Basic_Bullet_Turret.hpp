#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/data/Gun_Data.hpp"

namespace rg {

class GameplayManager;

// A turret bullet: flies level at its launch height to the enemy's x (with the record's scatter)
// and, unless it missed, deals the fall-off damage when it passes that point.
class Basic_Bullet_Turret : public eng::Behaviour {
  public:
    float speed = 40;
    Gun_Data gunData;
    eng::Ref<eng::GameObject> enemy;
    eng::Vec2 destination;
    eng::Vec2 dir;
    float rand = 0;
    float distance = 0;
    bool miss = false;

    void fields(eng::Fields& f) override;
    void update() override;
    void onDestroy() override;

    void setArgs(const Gun_Data& gun_data);
    void missshot();

  private:
    void arrive();
    eng::Ref<GameplayManager> manager_;
    bool ended_ = false;
};

}  // namespace rg
