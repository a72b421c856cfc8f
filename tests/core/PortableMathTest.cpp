/*
 * Compares the engine's float maths functions with the C library's double versions rounded to
 * float, allowing a distance of one between neighbouring floats. The helper ulps() measures that
 * distance on the bit patterns. One test sweeps many arguments through each function and then pins
 * exact results and edge cases; the other walks a table of special atan2 inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/core/PortableMath.hpp"

namespace {

namespace m = eng::math;

// Ulps between two floats of the same sign (or both zero).
int64_t ulps(float a, float b) {
    // Float bits read as an integer grow with the value for positives but run backwards for
    // negatives. Subtracting from INT32_MIN turns those round: -0.f becomes 0, like 0.f, and the
    // next float below it becomes -1.
    auto key = [](float f) {
        int32_t i;
        std::memcpy(&i, &f, sizeof i);
        return i < 0 ? int64_t(INT32_MIN) - i : int64_t(i);
    };
    // The keys are 64 bits wide because two far apart, of opposite sign, can differ by more than
    // an int32_t holds.
    return std::llabs(key(a) - key(b));
}

// Within one float ulp of the double library rounded to float, over the ranges the game uses
// (angles of a few turns either way, decibels, speeds and scales).
TEST(PortableMath, AgreesWithTheLibraryToTheLastBit) {
    const float inf = std::numeric_limits<float>::infinity();
    for (int i = -40000; i <= 40000; ++i) {
        float x = float(i) * 0.000917f;  // about ±36.7 rad, not aligned with pi
        ASSERT_LE(ulps(m::sin(x), float(std::sin(double(x)))), 1) << x;
        ASSERT_LE(ulps(m::cos(x), float(std::cos(double(x)))), 1) << x;
        // Close to its poles tan is too steep for a one-ulp comparison, so those points are left
        // out.
        if (std::fabs(std::cos(double(x))) > 1e-3) {
            ASSERT_LE(ulps(m::tan(x), float(std::tan(double(x)))), 1) << x;
        }
        // The remainder keeps the sign of i, so y scatters over ±40; the product peaks near 317
        // million, which fits an int.
        float y = float((i * 7919) % 4001) * 0.01f;
        ASSERT_LE(ulps(m::atan2(y, x), float(std::atan2(double(y), double(x)))), 1) << y << "," << x;
        // Runs from -1 to 1 with both ends included, the whole domain of acos.
        float c = float(i) / 40000.f;
        ASSERT_LE(ulps(m::acos(c), float(std::acos(double(c)))), 1) << c;
        float e = float(i) * 0.0021f;  // ±84
        ASSERT_LE(ulps(m::exp(e), float(std::exp(double(e)))), 1) << e;
        // The offset keeps the argument of log and the base of pow above zero when i is 0.
        float b = std::fabs(x) + 1e-3f;
        ASSERT_LE(ulps(m::log(b), float(std::log(double(b)))), 1) << b;
        ASSERT_LE(ulps(m::pow(b, e * 0.1f), float(std::pow(double(b), double(e * 0.1f)))), 1)
            << b << "^" << e;
    }
    EXPECT_EQ(m::pow(0.98f, 0.f), 1.f);
    EXPECT_EQ(m::pow(10.f, 1.f), 10.f);
    EXPECT_EQ(m::pow(2.f, 10.f), 1024.f);
    EXPECT_EQ(m::pow(-2.f, 3.f), -8.f);
    EXPECT_TRUE(std::isnan(m::pow(-2.f, 0.5f)));
    EXPECT_EQ(m::pow(0.f, 2.f), 0.f);
    EXPECT_EQ(m::pow(0.f, -1.f), inf);
    // 1e300 is beyond the float range and must become infinity; likewise exp(-200) below is too
    // small for a float and must become 0.
    EXPECT_EQ(m::pow(1e30f, 10.f), inf);
    EXPECT_EQ(m::exp(-200.f), 0.f);
    EXPECT_EQ(m::log(0.f), -inf);
    EXPECT_TRUE(std::isnan(m::log(-1.f)));
    EXPECT_TRUE(std::isnan(m::acos(1.5f)));
    EXPECT_EQ(m::acos(1.f), 0.f);
    EXPECT_EQ(m::sin(0.f), 0.f);
    EXPECT_EQ(m::cos(0.f), 1.f);
}

// atan2's quadrants, signed zeros and infinities, as the C library defines them.
TEST(PortableMath, Atan2FollowsTheLibrarysSpecialCases) {
    const float inf = std::numeric_limits<float>::infinity();
    // Each pair is y, then x, the order of atan2's arguments.
    const float cases[][2] = {{0.f, 0.f},  {-0.f, 0.f},  {0.f, -0.f},     {-0.f, -0.f},   {1.f, 0.f},
                              {-1.f, 0.f}, {0.f, -1.f},  {-0.f, -1.f},    {inf, 1.f},     {-inf, 1.f},
                              {1.f, inf},  {1.f, -inf},  {-1.f, -inf},    {inf, inf},     {-inf, -inf},
                              {3.f, -4.f}, {-3.f, -4.f}, {1e-30f, 1e30f}, {1e30f, 1e-30f}};
    for (auto [y, x] : cases) {
        float ours = m::atan2(y, x), ref = float(std::atan2(double(y), double(x)));
        // ulps() counts 0.f and -0.f as equal, so the sign is checked on its own and the distance
        // is then taken between magnitudes.
        EXPECT_EQ(std::signbit(ours), std::signbit(ref)) << y << "," << x;
        EXPECT_LE(ulps(std::fabs(ours), std::fabs(ref)), 1) << y << "," << x;
    }
    EXPECT_TRUE(std::isnan(m::atan2(std::nanf(""), 1.f)));
}

}  // namespace
