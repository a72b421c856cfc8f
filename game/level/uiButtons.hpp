#pragma once
#include <span>

namespace rg {

// The gameplay controls, with the values the game stores and compares.
enum class uiButtons {
    fire = 0,
    brake = 1,
    turret = 2,
    acc = 3,
    shield = 4,
    nitro = 5,
    dynamite = 6,
    flashbang = 7,
    med = 8
};

inline std::span<const char* const> enumNames(uiButtons) {
    static const char* const names[] = {"fire",  "brake",    "turret",    "acc", "shield",
                                        "nitro", "dynamite", "flashbang", "med"};
    return names;
}

}  // namespace rg
