#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rg {

class PrepairingUiManager;

// The garage's play and back buttons.
class PrepairingUiPlayBtn : public eng::Behaviour {
  public:
    eng::Ref<PrepairingUiManager> manager;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    // Starts the chosen level with the car shown and the equipped weapon, if there is fuel and the
    // car is owned (decided from the records: the button's flag may be stale).
    void play();
    // Back to the level pages.
    void Back();
};

}  // namespace rg
