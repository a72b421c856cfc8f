#pragma once
#include "engine/anim/Sprite.hpp"
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class Image;
}

namespace rg {

// The garage panel's three tabs: car, weapon and ability. The panel opens on the car tab after
// showing the weapon tab once, so the weapon panels hand the equipped weapon to the shared state
// even when the player never opens that tab. A touch that begins on a tab button (they carry 2D
// colliders) opens it; so do the keys A (weapon), S (car) and D (ability).
class TabChanger : public eng::Behaviour {
  public:
    eng::Asset<eng::Sprite> weaponNorm, weaponSelected, carNorm, carSelected, abilityNorm, abilitySelected;
    eng::Ref<eng::GameObject> cars, carspanel, weaponpanel, abilitypanel, prev, next;
    eng::Ref<eng::Image> carbtn, weaponbtn, abilitybtn;

    static constexpr float kSelected = 184, kNormal = 142;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void start() override;
    void update() override;

    void weaponTab();
    void carTab();
    void abilityTab();

  private:
    enum class Tab { Car, Weapon, Ability };
    void show(Tab tab);
};

}  // namespace rg
