#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "game/enemies/Chassis.hpp"

namespace rg {

// The motorcycle with a pillion gunner (`dog`) who fires on the bike's own cycle while it is
// on screen.
class MotorCycle : public eng::Behaviour {
  public:
    static constexpr float kFirstCycle = 5, kCycle = 5, kRamReaction = 4;

    Chassis chassis{{.bar = "progressBar", .deathTrigger = "Die"}};
    eng::Ref<eng::GameObject> dog;
    bool beginshot = false;
    bool stopshot = false;

    void fields(eng::Fields& f) override;
    void start() override;
    void update() override;

    void hit(float colspeed);
    void damage(float dmg);
    void Dynamite(float Dmg);
    void flashbang(float t);
    void stopShot() { stopshot = true; }
    void die();
    void stopMoving();
    void destroyobject();
};

}  // namespace rg
