#pragma once
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"

namespace rg {

class GameplayManager;

// The seventh car's fitted weapon: one paid press of the turret button launches a salvo, one homing
// missile from each launch point in order, 0.2 s apart.
class MustangMissileLauncher : public eng::Behaviour {
  public:
    std::vector<eng::Ref<eng::GameObject>> spawnpoints;
    eng::Asset<eng::Template> missile;
    int i = 0;
    bool isShooting = false;

    static constexpr float kInterval = 0.2f;
    static constexpr float kLaunchRotation = -15;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void start() override;

    void launch();

  private:
    eng::Sequence interuption();
    void targetDied();
    void carDestroyed();

    eng::Ref<GameplayManager> manager_;
    bool targetDied_ = false;  // the salvo's target died: the rest of it stays in the tubes
};

}  // namespace rg
