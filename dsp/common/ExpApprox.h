#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

/** For an exponential's range reduction, x = k ln 2 + r: k, x / ln 2 rounded to the nearest
    whole number, and 2^k, built from its bits without a library call or a branch. Adding the
    rounding shift leaves k in the low bits, whose exponent field 2^k takes; the shift's own
    bits fall out of the field. The caller keeps 2^k within the type's normal range. */
template <typename Float>
inline void powerOfTwoSplit (Float x, Float& k, Float& scale) noexcept
{
    static_assert (std::numeric_limits<Float>::is_iec559, "the exponent field is built from its bits");
    using Bits = std::conditional_t<sizeof (Float) == 8, std::uint64_t, std::uint32_t>;
    constexpr int mantissaBits = std::numeric_limits<Float>::digits - 1;
    constexpr Bits bias = std::numeric_limits<Float>::max_exponent - 1;
    constexpr auto roundingShift = static_cast<Float> (1.5 * static_cast<double> (Bits { 1 } << mantissaBits));
    constexpr auto log2e = static_cast<Float> (1.4426950408889634);

    const Float shifted = x * log2e + roundingShift;
    k = shifted - roundingShift;

    Bits bits;
    std::memcpy (&bits, &shifted, sizeof bits);
    const Bits scaleBits = (bits + bias) << mantissaBits;
    std::memcpy (&scale, &scaleBits, sizeof scale);
}

/** e^x - 1 to within about 1e-8 relative for |x| up to about 700, inline and without a
    library call or a branch, so loops over it vectorise. Near 0 it keeps its relative
    precision, as e^x - 1 from an exponential would not. The caller keeps x in range: it
    is not clamped (a clamp would stop the loops vectorising). */
inline double expm1Approx (double x) noexcept
{
    // x = k ln 2 + r with k whole and |r| <= ln 2 / 2.
    double k, scale;
    powerOfTwoSplit (x, k, scale);

    // ln 2 in two parts, so r keeps its precision.
    const double r = (x - k * 0.693145751953125) - k * 1.4286068203094172321e-6;
    const double p = r * (1.0 + r * (1.0 / 2.0 + r * (1.0 / 6.0 + r * (1.0 / 24.0 + r * (1.0 / 120.0
                     + r * (1.0 / 720.0 + r * (1.0 / 5040.0)))))));

    // e^x - 1 = 2^k (e^r - 1) + (2^k - 1)
    return scale * p + (scale - 1.0);
}
