#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace rg {

class GameplayManager;

// The van shotgunner's blast: its template animation plays pointed at the player's car and hits at
// its end, with the damage the distance at launch allowed.
class En_ShotgunBullet : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> player;
    eng::Vec2 destination;
    eng::Vec2 dir;
    int dmg = 0;

    void fields(eng::Fields& f) override;
    void awake() override;
    void start() override;

    // The blast's damage at a distance: 30 close up, 2 less per whole unit.
    static int damageAt(float distance);
    void die();  // end of the blast animation
    void destroyOnEnDie();

  private:
    eng::Ref<GameplayManager> manager_;
};

}  // namespace rg
