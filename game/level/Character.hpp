#pragma once
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"

namespace eng {
class Animator;
}

namespace rg {

class GameplayManager;

// The gunner figure on the player's car: takes the throws the car hands over (one every 1.5 s at
// most) and answers its own animations (gun drawn, reload done, throwable released).
class Character : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> throwableSpawnPoint;
    eng::Asset<eng::Template> flashbang;
    eng::Asset<eng::Template> dynamite;
    eng::Ref<eng::Animator> anim;
    bool canThrow = false;
    eng::Ref<GameplayManager> manager;

    static constexpr float kThrowPause = 1.5f;

    void fields(eng::Fields& f) override;
    void start() override;

    void throwDynamite();
    void throwFlashBang();
    // Animation events.
    void readyForGun();
    void setReloadOff();
    void readyForShot();
    void throwdynamite();
    void throwflashbang();

  private:
    eng::Sequence throwPause();
    class Player* player() const;
    void release(const eng::Asset<eng::Template>& t);
};

}  // namespace rg
