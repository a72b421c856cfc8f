#pragma once
#include <cstdint>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rg {

class AbilitySelector;
class PrepairingUiManager;

// One buy button of the ability tab: shows its price in its child "Text" and is interactable
// exactly when the coins cover it. Its cost must be the price its selector charges for the
// ability the button buys (checked at load).
class AbilityButton : public eng::Behaviour {
  public:
    int32_t cost = 0;
    eng::Ref<AbilitySelector> selector;
    eng::Ref<PrepairingUiManager> manager;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void awake() override;
    void onEnable() override;
    void check();
};

}  // namespace rg
