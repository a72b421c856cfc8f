#pragma once
#include "engine/core/Fields.hpp"

namespace eng {

// A number of particles emitted at once, at a time into each emission cycle.
struct ParticleBurst {
    float time = 0;
    int count = 10;

    void fields(Fields& f) { f.field("time", time).field("count", count); }
};

}  // namespace eng
