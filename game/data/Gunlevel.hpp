#pragma once
#include <cstdint>

#include "engine/core/Fields.hpp"

namespace rg {

// One upgrade step of a weapon: what it adds to each value and what it costs to reach.
struct Gunlevel {
    int32_t dmg = 0;
    int32_t rof = 0;
    int32_t acc = 0;
    int32_t rng = 0;
    int32_t clip = 0;
    int32_t cost = 0;

    void fields(eng::Fields& f) {
        f.field("dmg", dmg)
            .field("rof", rof)
            .field("acc", acc)
            .field("rng", rng)
            .field("clip", clip)
            .field("cost", cost);
    }
};

}  // namespace rg
