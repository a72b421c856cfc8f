#pragma once
#include <cstdint>

namespace rg {

// The coins and fuel save record ("playerCash.gsdata").
struct PlayerCashData {
    int32_t Coins = 0;
    int32_t Fuel = 0;

    bool operator==(const PlayerCashData&) const = default;
};

}  // namespace rg
