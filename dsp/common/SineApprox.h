#pragma once

#include <algorithm>
#include <cmath>

namespace SineApproxDetail
{
/** x - k 2 pi with k the whole turns nearest to x + shift (2 pi in two parts, so the result
    keeps its precision), plus shift: a value within about -pi..pi whose sine is sin (x + shift). */
inline float reduce (float x, float shift) noexcept
{
    const float turns = (x + shift) * 0.159154943f;
    const auto k = static_cast<float> (static_cast<int> (turns + std::copysign (0.5f, turns)));
    return ((x - k * 6.28125f) - k * 1.93530717958647692e-3f) + shift;
}

/** r within about -pi..pi folded into -pi/2..pi/2, where sin (pi - r) = sin r keeps its sine. */
inline float foldToQuarterTurn (float r) noexcept
{
    const float magnitude = std::abs (r);
    return std::copysign (std::min (magnitude, 3.14159265f - magnitude), r);
}

/** sin r for r within about -pi..pi: folded, then the Taylor series to r^11. */
inline float sineNearZero (float r) noexcept
{
    r = foldToQuarterTurn (r);
    const float r2 = r * r;
    return r * (1.0f + r2 * (-1.0f / 6.0f + r2 * (1.0f / 120.0f + r2 * (-1.0f / 5040.0f
                + r2 * (1.0f / 362880.0f + r2 * (-1.0f / 39916800.0f))))));
}
} // namespace SineApproxDetail

/** sin x to within 3e-7 for |x| up to a few hundred, inline and without a library call or a
    branch, so loops over it vectorise. */
inline float sineApprox (float x) noexcept
{
    return SineApproxDetail::sineNearZero (SineApproxDetail::reduce (x, 0.0f));
}

/** cos x, to the same precision: sin (x + pi / 2), the quarter turn added after the reduction. */
inline float cosineApprox (float x) noexcept
{
    return SineApproxDetail::sineNearZero (SineApproxDetail::reduce (x, 1.57079633f));
}
