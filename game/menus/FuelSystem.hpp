#pragma once
#include <cstdint>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rg {

class PrepairingUiManager;

// The garage's fuel counter: shows the fuel, keeps the play button closed without fuel (the icon
// shakes then), and adds fuel to the cash record.
class FuelSystem : public eng::Behaviour {
  public:
    eng::Ref<PrepairingUiManager> manager;
    eng::Ref<eng::GameObject> playBtn;
    eng::Ref<eng::GameObject> text;
    eng::Ref<eng::GameObject> image;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void onEnable() override;

    void checkFuel();
    // Adds to the fuel as stored now (saturating); false, with nothing changed, when it cannot be saved.
    bool increaseGasoline(int amount);
    // The counter and the play button as the manager's fuel says.
    void showFuel();
};

}  // namespace rg
