#pragma once
#include <cstdint>
#include <string>

namespace rg {

// A count as its box shows it: whole up to the largest number of `digits` digits, that number and
// "+" above it ("999+"), since stocks, fuel and coins have no upper limit but a box has a width.
inline std::string counterText(int64_t value, int digits) {
    int64_t most = 1;
    for (int i = 0; i < digits; ++i) most *= 10;
    return value < most ? std::to_string(value) : std::to_string(most - 1) + "+";
}

// The digits each counter's box is laid out for.
constexpr int kStockDigits = 3;  // ability stocks, in the garage and on the level's buttons
constexpr int kFuelDigits = 3;
constexpr int kCoinDigits = 7;

}  // namespace rg
