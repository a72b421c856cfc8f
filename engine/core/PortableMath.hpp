#pragma once
// Trigonometry, exp, log and pow that give the same bits on every processor and C library.
// The C library's versions are not correctly rounded and differ between x86-64 (which picks FMA
// variants at run time) and arm64, so a level would drift apart on a phone. These use only +, -, *,
// / and sqrt in double (exact IEEE operations, never fused: the build turns contraction off), and
// round to float once at the end; their error before that rounding is a few parts in 1e16.
#include <cmath>
#include <cstdint>
#include <limits>

namespace eng::math {

namespace detail {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = 1.57079632679489661923;
// pi/2 in three pieces whose products with a small integer are exact (Cody and Waite).
constexpr double kHalfPi1 = 1.5707963267341256e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.0222662487959506e-21;
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kLn2 = 0.69314718055994530942;

// Series coefficients, worked out by the compiler (exactly the same on every target).
template <int N, class F>
struct Coefficients {
    double c[N];
    constexpr explicit Coefficients(F f) : c{} {
        for (int n = 0; n < N; ++n) c[n] = f(n);
    }
};
constexpr double factorial(int n) {
    return n <= 1 ? 1.0 : n * factorial(n - 1);
}
// sin r = r * sum (-1)^n r^2n / (2n+1)!, cos r = sum (-1)^n r^2n / (2n)!, exp r = sum r^n / n!.
constexpr auto kSin =
    Coefficients<10, double (*)(int)>([](int n) { return (n % 2 ? -1 : 1) / factorial(2 * n + 1); });
constexpr auto kCos =
    Coefficients<10, double (*)(int)>([](int n) { return (n % 2 ? -1 : 1) / factorial(2 * n); });
constexpr auto kExp = Coefficients<17, double (*)(int)>([](int n) { return 1 / factorial(n); });
// atan t = t * sum (-1)^n t^2n / (2n+1); atanh s = s * sum s^2n / (2n+1).
constexpr auto kAtan =
    Coefficients<17, double (*)(int)>([](int n) { return (n % 2 ? -1.0 : 1.0) / (2 * n + 1); });
constexpr auto kAtanh = Coefficients<15, double (*)(int)>([](int n) { return 1.0 / (2 * n + 1); });

template <int N, class F>
inline double horner(const Coefficients<N, F>& k, double x) {
    double sum = k.c[N - 1];
    for (int n = N - 2; n >= 0; --n) sum = sum * x + k.c[n];
    return sum;
}

// Taylor series on |r| <= pi/4, far past where the terms drop under the last bit.
inline double sinPoly(double r) {
    return r * horner(kSin, r * r);
}
inline double cosPoly(double r) {
    return horner(kCos, r * r);
}

// x = k * pi/2 + r with |r| <= pi/4 (a little more for huge x, where float input is coarse anyway).
inline double reduce(double x, int& quadrant) {
    constexpr double kTwoOverPi = 0.63661977236758134308;
    double k = std::floor(x * kTwoOverPi + 0.5);
    quadrant = std::fabs(k) < 1e15 ? int(int64_t(k) & 3) : int(int64_t(std::fmod(k, 4.0)) & 3);
    return ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
}

// sin of k * pi/2 + r, by the quadrant k mod 4; cos is the same a quadrant on.
inline double sinQuadrant(int quadrant, double r) {
    switch (quadrant & 3) {
        case 0:
            return sinPoly(r);
        case 1:
            return cosPoly(r);
        case 2:
            return -sinPoly(r);
        default:
            return -cosPoly(r);
    }
}
inline double sinD(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    int q;
    double r = reduce(x, q);
    return sinQuadrant(q, r);
}
inline double cosD(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    int q;
    double r = reduce(x, q);
    return sinQuadrant(q + 1, r);
}

// atan for t >= 0: fold onto [0, tan(pi/12)] and sum the series there.
inline double atanPos(double t) {
    bool inverted = t > 1;
    if (inverted) t = 1 / t;
    constexpr double kSqrt3 = 1.73205080756887729353;
    constexpr double kTanPi12 = 0.26794919243112270647;
    bool shifted = t > kTanPi12;
    if (shifted) t = (t * kSqrt3 - 1) / (t + kSqrt3);
    double sum = t * horner(kAtan, t * t);
    if (shifted) sum += kPi / 6;
    return inverted ? kHalfPi - sum : sum;
}

inline double atan2D(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
    if (std::isinf(y)) {
        double a = std::isinf(x) ? (std::signbit(x) ? 3 * kPi / 4 : kPi / 4) : kHalfPi;
        return std::signbit(y) ? -a : a;
    }
    if (std::isinf(x)) return std::signbit(x) ? std::copysign(kPi, y) : std::copysign(0.0, y);
    if (x == 0 && y == 0) return std::signbit(x) ? std::copysign(kPi, y) : std::copysign(0.0, y);
    double a = std::fabs(y) <= std::fabs(x) ? atanPos(std::fabs(y) / std::fabs(x))
                                            : kHalfPi - atanPos(std::fabs(x) / std::fabs(y));
    if (std::signbit(x)) a = kPi - a;
    return std::signbit(y) ? -a : a;
}

// ln(x) for finite x > 0: x = m * 2^e with m in [sqrt(1/2), sqrt(2)), ln m = 2 atanh((m-1)/(m+1)).
inline double logD(double x) {
    int e;
    double m = std::frexp(x, &e);  // exact
    if (m < 0.70710678118654752440) {
        m *= 2;
        --e;
    }
    double s = (m - 1) / (m + 1), sum = s * horner(kAtanh, s * s);
    return e * kLn2Hi + (2 * sum + e * kLn2Lo);
}

inline double expD(double x) {
    if (std::isnan(x)) return x;
    if (x > 709.7) return std::numeric_limits<double>::infinity();
    if (x < -745.2) return 0;
    double k = std::floor(x / kLn2 + 0.5);
    double r = (x - k * kLn2Hi) - k * kLn2Lo;    // |r| <= ln2/2
    return std::ldexp(horner(kExp, r), int(k));  // exact
}

inline double powD(double b, double e) {
    if (e == 0 || b == 1) return 1;
    if (std::isnan(b) || std::isnan(e)) return std::numeric_limits<double>::quiet_NaN();
    bool integral = std::floor(e) == e;
    if (b < 0) {
        if (!integral) return std::numeric_limits<double>::quiet_NaN();
        double r = powD(-b, e);
        return std::fmod(e, 2.0) != 0 ? -r : r;
    }
    if (b == 0) return e > 0 ? 0.0 : std::numeric_limits<double>::infinity();
    if (std::isinf(b) || std::isinf(e)) return std::pow(b, e);  // exact 0, 1 or infinity
    return expD(e * logD(b));
}

}  // namespace detail

inline float sin(float x) {
    return float(detail::sinD(x));
}
inline float cos(float x) {
    return float(detail::cosD(x));
}
inline float tan(float x) {
    return float(detail::sinD(x) / detail::cosD(x));
}
inline float atan2(float y, float x) {
    return float(detail::atan2D(y, x));
}
inline float acos(float x) {
    if (!(x >= -1 && x <= 1)) return std::numeric_limits<float>::quiet_NaN();
    double d = x;
    return float(detail::atan2D(std::sqrt((1 - d) * (1 + d)), d));
}
inline float exp(float x) {
    return float(detail::expD(x));
}
inline float log(float x) {
    if (std::isnan(x) || x < 0) return std::numeric_limits<float>::quiet_NaN();
    if (x == 0) return -std::numeric_limits<float>::infinity();
    if (std::isinf(x)) return x;
    return float(detail::logD(x));
}
inline float pow(float b, float e) {
    return float(detail::powD(b, e));
}

}  // namespace eng::math
