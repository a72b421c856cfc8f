#pragma once
#include <cstdint>

namespace rg {

// The ability stock save record ("playerAbility.gsdata").
struct PlayerAbilityData {
    int32_t Dynamite = 0;
    int32_t Shield = 0;
    int32_t FlashBang = 0;
    int32_t Turret = 0;
    int32_t Med = 0;
    int32_t Nitro = 0;

    bool operator==(const PlayerAbilityData&) const = default;
};

}  // namespace rg
