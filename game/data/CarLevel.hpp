#pragma once
#include <cstdint>

#include "engine/core/Fields.hpp"

namespace rg {

// One upgrade step of a car: what it costs to reach and what it adds.
struct CarLevel {
    int32_t cost = 0;
    int32_t hp = 0;
    int32_t speed = 0;

    void fields(eng::Fields& f) { f.field("cost", cost).field("hp", hp).field("speed", speed); }
};

}  // namespace rg
