/*
 * Spreads a 64-bit seed over four words of state and steps them for each number drawn. Both ranges
 * and value() draw from the same sequence, so an added or reordered call changes every later
 * result.
 */
#include "engine/core/Random.hpp"

namespace eng {

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
}  // namespace

// The two outputs mix different inputs one-to-one, so they cannot both be zero; an all-zero state
// would never leave zero.
void Random::reseed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = splitmix(x), b = splitmix(x);
    s_[0] = uint32_t(a);
    s_[1] = uint32_t(a >> 32);
    s_[2] = uint32_t(b);
    s_[3] = uint32_t(b >> 32);
}

uint32_t Random::next() {
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

int Random::range(int a, int b) {
    // Returns without drawing, so the sequence does not advance.
    if (b <= a) return a;
    uint64_t span = uint64_t(int64_t(b) - int64_t(a));
    // Multiply-shift keeps it unbiased enough for gameplay and identical everywhere.
    return int(int64_t(a) + int64_t((uint64_t(next()) * span) >> 32));
}

float Random::value() {
    // 24 bits fit a float exactly; dividing by the largest of them makes 1 reachable.
    return float(next() >> 8) / float((1u << 24) - 1);
}

float Random::range(float a, float b) {
    return a + (b - a) * value();
}

}  // namespace eng
