#pragma once
#include <cstdint>
#include <vector>

namespace rg {

// The weapon save record ("playerWeapon.gsdata"). Arrays are indexed by gun_id.
struct PlayerWeaponData {
    int32_t id = 0;
    std::vector<bool> purchased;
    std::vector<int32_t> level;

    bool operator==(const PlayerWeaponData&) const = default;
};

}  // namespace rg
