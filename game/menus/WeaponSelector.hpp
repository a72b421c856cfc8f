#pragma once
#include "engine/core/Asset.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/EventList.hpp"
#include "game/data/Gun_Data.hpp"

namespace rg {

// The weapon tab's selector: knows the equipped weapon, hands a copy of it and its upgrade level to
// the shared state for the next level, and tells the tab's panels when it changes. Its first child
// carries the scroll view of the weapon list.
class WeaponSelector : public eng::Behaviour {
  public:
    eng::Asset<Gun_Data> currentweapon;
    eng::EventList<> refresh;

    void fields(eng::Fields& f) override;
    void validate(eng::Validation& v) const override;
    void setcurrentweapon(const eng::Asset<Gun_Data>& data);
};

}  // namespace rg
