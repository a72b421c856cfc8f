#pragma once
#include <string_view>

#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/data/Gun_Data.hpp"
#include "game/data/PlayerWeaponData.hpp"

namespace rg {

class PrepairingUiManager;
class WeaponSelector;

// One weapon of the weapon tab's scroll view: its damage, range, accuracy, rate of fire and
// magazine with the next upgrade's gain, five stars, and buy, upgrade and equip buttons. The
// panel of the equipped weapon is tinted green. Every button works on the weapon record as stored
// now, so a stale panel never sells an owned weapon again, pays an old price or goes past level 5.
class WeaponPanel : public eng::Behaviour {
  public:
    eng::Asset<Gun_Data> gundata;
    eng::Ref<eng::GameObject> dmg, rng, acc, rof, clip;
    eng::Ref<eng::GameObject> stars;
    eng::Ref<eng::GameObject> buybtn, equipbtn, upgradebtn;
    int level = 0;
    PlayerWeaponData playerData;
    eng::Ref<WeaponSelector> selector;
    eng::Ref<PrepairingUiManager> manager;

    static constexpr eng::Color kEquipped{0, 0.2f, 0, 1};
    static constexpr eng::Color kNotEquipped{0, 0, 0, 1};

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void awake() override;
    void onEnable() override;

    void loadData();
    void checkButtonsCost();
    void resetEquip();
    int calcSum(std::string_view input) const;
    void setStars();
    void buy();
    void upgrade();
    void equip();

  private:
    void tint(bool equipped);
    bool owned() const;
};

}  // namespace rg
