#include "game/menus/WeaponSelector.hpp"

#include "engine/core/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/ui/ScrollView.hpp"
#include "game/data/Level_Holder.hpp"
#include "game/menus/GarageWidgets.hpp"
#include "game/menus/PrepairingUiManager.hpp"

namespace rg {

ENG_REGISTER_BEHAVIOUR(WeaponSelector);

void WeaponSelector::fields(eng::Fields& f) {
    f.field("currentweapon", currentweapon);
}

void WeaponSelector::validate(eng::Validation& v) const {
    eng::GameObject* first = gameObject().child(0);
    if (!first || !first->getComponent<eng::ScrollView>())
        v.fail("", "a first child with the weapons' ScrollView");
}

void WeaponSelector::setcurrentweapon(const eng::Asset<Gun_Data>& data) {
    if (!data) return;
    currentweapon = data;
    Level_Holder& holder = Level_Holder::of(game());
    holder.setCurrentWeapon(*data);
    PlayerWeaponData record = PrepairingUiManager::storedWeapons(game());
    int gun = data->gun_id;
    // The level comes from the record, not from the calling panel, so a caller has to save before
    // it calls. An id outside the array gives level 0.
    holder.weaponLevel = gun >= 0 && size_t(gun) < record.level.size() ? record.level[size_t(gun)] : 0;
    if (gun == 1 || gun == 3 || gun == 5)
        if (eng::GameObject* first = gameObject().child(0))
            if (auto* scroll = first->getComponent<eng::ScrollView>()) {
                // Movement is stopped first, so a scroll still under way cannot carry the list off
                // the position set next.
                scroll->stopMovement();
                scroll->setHorizontalNormalizedPosition(1);
            }
    // Raised last, because the listening panels compare themselves with currentweapon.
    if (!refresh.empty()) refresh.raise();
}

}  // namespace rg
