#pragma once

#include <cstdint>
#include <cstring>

/** e^x - 1 to within about 1e-8 relative for |x| up to about 700, inline and without a
    library call or a branch, so loops over it vectorise. Near 0 it keeps its relative
    precision, as e^x - 1 from an exponential would not. The caller keeps x in range: it
    is not clamped (a clamp would stop the loops vectorising). */
inline double expm1Approx (double x) noexcept
{
    // x = k ln 2 + r with k whole and |r| <= ln 2 / 2; adding 1.5 x 2^52 rounds k to the
    // nearest whole number and leaves it in the low bits, from which 2^k is built.
    constexpr double roundingShift = 6755399441055744.0;
    const double shifted = x * 1.4426950408889634 + roundingShift;
    const double k = shifted - roundingShift;

    std::uint64_t bits;
    std::memcpy (&bits, &shifted, sizeof bits);
    const std::uint64_t scaleBits = (bits + 1023u - 0x0018000000000000ull) << 52;
    double scale;
    std::memcpy (&scale, &scaleBits, sizeof scale);

    // ln 2 in two parts, so r keeps its precision.
    const double r = (x - k * 0.693145751953125) - k * 1.4286068203094172321e-6;
    const double p = r * (1.0 + r * (1.0 / 2.0 + r * (1.0 / 6.0 + r * (1.0 / 24.0 + r * (1.0 / 120.0
                     + r * (1.0 / 720.0 + r * (1.0 / 5040.0)))))));

    // e^x - 1 = 2^k (e^r - 1) + (2^k - 1)
    return scale * p + (scale - 1.0);
}
