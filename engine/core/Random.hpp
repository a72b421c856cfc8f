#pragma once
#include <array>
#include <cstddef>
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

    // The whole generator, to carry a run on in another process (a campaign's checkpoint).
    std::array<uint32_t, 4> state() const { return {s_[0], s_[1], s_[2], s_[3]}; }
    void setState(const std::array<uint32_t, 4>& s) {
        for (int i = 0; i < 4; ++i) s_[i] = s[std::size_t(i)];
    }

  private:
    uint32_t s_[4];
};

}  // namespace eng
