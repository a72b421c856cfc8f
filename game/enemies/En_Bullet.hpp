#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace rg {

class GameplayManager;

// An enemy gunner's bullet: flies straight at the point it aimed at on its first frame and counts
// as a hit once it gets there; any enemy's death removes it.
class En_Bullet : public eng::Behaviour {
  public:
    float speed = 20;  // units per second

    eng::Ref<eng::GameObject> player;
    eng::Vec2 destination;
    eng::Vec2 dir;
    bool spec = false;      // deals its own dmg instead of the current enemy's
    bool specdone = false;  // the gunner set spec and dmg before the first frame
    int dmg = 0;

    void fields(eng::Fields& f) override;
    void awake() override;
    void start() override;
    void update() override;

    void setDmg(int damage);
    void DestroyOnEnDie();

  private:
    eng::Ref<GameplayManager> manager_;
};

}  // namespace rg
