#pragma once
#include <cstdint>
#include <vector>

namespace rg {

// The car save record ("playerCar.gsdata"). Arrays are indexed by car Id.
struct PlayerCarData {
    int32_t currentId = 0;
    std::vector<int32_t> level;
    std::vector<bool> hasTurret;
    std::vector<bool> purchased;

    bool operator==(const PlayerCarData&) const = default;
};

}  // namespace rg
