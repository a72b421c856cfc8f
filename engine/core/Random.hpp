#pragma once
#include <cstdint>

namespace eng {

// Seeded per world (xoshiro128**): a seed and the input fully decide a run, on every platform.
class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);

    // a to b - 1 (a when b <= a).
    int range(int a, int b);
    // a to b inclusive.
    float range(float a, float b);
    // 0 to 1 inclusive.
    float value();
    uint32_t next();

private:
    uint32_t s_[4];
};

}  // namespace eng
