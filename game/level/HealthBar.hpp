#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rg {

// A hit-point bar whose child 0 is the fill: the player's HUD bar (fill is a UI image) and every
// enemy vehicle's bar (fill is a sprite). The fill's x scale shows value / max.
class HealthBar : public eng::Behaviour {
  public:
    float max = 0;
    float value = 0;
    eng::Ref<eng::GameObject> fill;
    bool isPlayerHB = false;

    void fields(eng::Fields& f) override;
    void start() override;

    void setVal(float val);
    void decrease(float amount);
    void increase(float amount);
    void incTo(float ratio);

  private:
    void findFill();
    void hideFill();
};

}  // namespace rg
