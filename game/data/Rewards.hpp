#pragma once
#include <cstdint>
#include <span>

namespace rg {

// The ability pick-ups an enemy can drop (stored as int32). None drops nothing.
enum class Rewards : int32_t {
    None = 0,
    Dynamite = 1,
    FlashBang = 2,
    Medkit = 3,
    Turret = 4,
    Nitro = 5,
    Shield = 6
};

// Content names them by name ("Medkit") or number.
inline std::span<const char* const> enumNames(Rewards) {
    static const char* const names[] = {"None",   "Dynamite", "FlashBang", "Medkit",
                                        "Turret", "Nitro",    "Shield"};
    return names;
}

}  // namespace rg
