#pragma once
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "game/data/Gun_Data.hpp"

namespace eng {
class Animator;
}

namespace rg {

class GameplayManager;

// The automatic gun on a fitted car's roof. Each paid press of the turret button fires one burst of
// a magazine at the current enemy: the firing animation calls `shoot` once a cycle and `rofwait`
// re-arms it after the rate's wait. Between bursts the barrel follows the enemy.
class Turret : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> spawnpoint;
    eng::Ref<eng::GameObject> pipe;
    eng::Asset<Gun_Data> turretRecord;  // the catalogue's record, read-only
    Gun_Data turretData;                // this turret's own copy, which holds its sound source
    int mag = 0;
    bool havePipe = false;
    bool enDead = false;
    bool shootbegan = false;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void start() override;
    void update() override;

    void beginShot();
    void shoot();  // the firing animation's event
    void onEnDie();
    void onEnEnter();

  private:
    eng::Sequence rofwait();
    void setShot(bool on);

    eng::Ref<GameplayManager> manager_;
    eng::Ref<eng::Animator> animator_;
};

}  // namespace rg
