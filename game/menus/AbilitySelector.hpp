#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Behaviour.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Ref.hpp"
#include "game/data/PlayerAbilityData.hpp"

namespace rg {

class PrepairingUiManager;

// The garage's ability tab: single uses of the six abilities for a fixed price each. A purchase
// adds one to the stock in the ability record, saved before the coins are paid.
class AbilitySelector : public eng::Behaviour {
  public:
    PlayerAbilityData playerData;
    eng::Ref<eng::GameObject> med, dyn, nit, shield, flash, turret;
    int32_t medCost = 0, dynCost = 0, nitCost = 0, shieldCost = 0, flashCost = 0, turretCost = 0;
    eng::EventList<> OnRefresh;
    eng::Ref<PrepairingUiManager> manager;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void awake() override;
    void onEnable() override;

    void refresh();
    void buyMed();
    void buyDynamite();
    void buyNitro();
    void buyShield();
    void buyFlashbang();
    void buyTurret();

    // The price its buy operation of this name asks ("buyMed" ...), or none for another name.
    std::optional<int32_t> priceOf(std::string_view operation) const;

  private:
    void buy(const char* name, int32_t price, int32_t PlayerAbilityData::*stock);
};

}  // namespace rg
