#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rg {

// One car of the garage's car display: its picture without and with its roof turret.
class UiCar : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> disabledTurret, enabledTurret;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void enableTurret();
};

}  // namespace rg
