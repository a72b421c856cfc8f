#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "game/data/Gun_Data.hpp"

namespace rg {

class GameplayManager;

// The shotgun's blast at the muzzle: it does not fly and cannot miss. When its animation ends it
// deals the weapon's damage with the distance fall-off to the enemy it was fired at. The car's
// gunner clones it; it takes the gunner's weapon as it wakes, so the level need not know of it.
class Shotgun_Bullet : public eng::Behaviour {
  public:
    Gun_Data gunData;
    eng::Ref<eng::GameObject> enemy;
    float distance = 0;

    void fields(eng::Fields& f) override;
    void awake() override;
    void onDestroy() override;

    void setArgs(const Gun_Data& gun_data);
    // What the blast will deal when it ends; 0 when there is nobody to hit.
    float pendingDamage() const;
    void destroyObj();  // the end of the blast animation

  private:
    void targetDied() { targetDied_ = true; }
    eng::Ref<GameplayManager> manager_;
    bool targetDied_ = false;  // the enemy it was fired at died first: nobody else takes it
    bool fired_ = false;
    bool ended_ = false;
};

}  // namespace rg
