/*
 * Draws a 2-D figure for a phase that advances at a steady rate. Each sample's angle is the sum of
 * the angle at its stretch's start and the angle of its place in the stretch; figure then turns
 * its sine and cosine, with those of the bend, into a point.
 */
#include "tests/dsp/modulation/reference/TwodSteadyFigureReference.h"

#include "dsp/common/PhaseRamp.h"
#include "dsp/common/SineApprox.h"

#include <cmath>

namespace
{
constexpr float pi = 3.14159265358979f;

float sineWithinQuarterTurn (float r) noexcept
{
    const float r2 = r * r;
    return r * (0.999999977f + r2 * (-0.166666476f + r2 * (8.33289984e-3f + r2 * (-1.98008990e-4f + r2 * 2.59049033e-6f))));
}

TwodSinCos sinCosOfTurns (float t) noexcept
{
    // Near 12582912 (1.5 * 2^23) floats are 1 apart, so adding and subtracting it rounds t to the
    // nearest whole number, provided the compiler does not simplify the sum away. t = 0.75 leaves
    // -0.25 turns, and r stays within -pi..pi.
    const float r = (t - ((t + 12582912.0f) - 12582912.0f)) * (2.0f * pi);
    // The cosine is the sine of pi/2 - |r|, which lies within a quarter turn of 0 for r from -pi
    // to pi.
    return { sineWithinQuarterTurn (SineApproxDetail::foldToQuarterTurn (r)),
             sineWithinQuarterTurn (0.5f * pi - std::abs (r)) };
}

TwodPoint figure (int type, TwodSinCos theta, float t, TwodSinCos bend, float half) noexcept
{
    const float s = theta.sin, c = theta.cos;
    // By the angle sums this is weight times the cosine of theta + bend for x and the sine of
    // theta - bend for y.
    const auto turned = [theta, bend] (float weight) -> TwodPoint
    {
        const float wc = weight * bend.cos, ws = weight * bend.sin;
        return { theta.cos * wc - theta.sin * ws, theta.sin * wc - theta.cos * ws };
    };
    const float s2 = 2.0f * s * c, c2 = (c - s) * (c + s);

    switch (type)
    {
        case 0: return { s * (half * bend.cos) + c * (half * bend.sin), (2.0f * half) * (s * c) };
        case 1:
        {
            const auto p = turned (1.0f);
            return { half * (p.x * p.x * p.x), half * (p.y * p.y * p.y) };
        }
        case 2:
        {
            // The second angle is 2.000003 theta, not 2 theta. rest is the small angle left over,
            // about 0.00002 at t = 1, so its cosine is taken as 1 and its sine as rest itself.
            const float rest = (2.000003f - 2.0f) * (2.0f * pi * t);
            const auto p = turned (0.666667f * half);
            const float weight = 0.333333f * half;
            return { p.x + weight * (c2 - rest * s2), p.y - weight * (s2 + rest * c2) };
        }
        case 3:
        {
            const float radius = 0.7f * c + 0.3f;
            const auto p = turned (half);
            return { p.x * radius, p.y * radius };
        }
        case 4: return turned (half);
        default:
        {
            // Doubles the angle once more, from two theta to four.
            const float s4 = 2.0f * s2 * c2, c4 = (c2 - s2) * (c2 + s2);
            const auto p = turned (0.8f * half);
            const float weight = 0.2f * half;
            return { p.x - weight * c4, p.y - weight * s4 };
        }
    }
}
} // namespace

void referenceSteadyTwodFigure (int type, float* x, float* y, float start, float increment, int numSamples,
                                TwodSinCos bend, float scale) noexcept
{
    constexpr int stretch = 64;

    for (int i = 0; i < numSamples; ++i)
    {
        // For i = 70, from is 64: base is the angle at count 64 and turn adds the 7 steps up to
        // count 71.
        const int from = i - i % stretch;
        const auto base = sinCosOfTurns (start + static_cast<float> (from) * increment);
        const auto turn = sinCosOfTurns (static_cast<float> (i - from + 1) * increment);
        const TwodSinCos theta { base.sin * turn.cos + base.cos * turn.sin, base.cos * turn.cos - base.sin * turn.sin };
        // Only type 2 uses t, for the part of its angle that is not a whole multiple of theta.
        const float t = PhaseRamp::steadyPhaseOfCount (static_cast<float> (i + 1), start, increment);
        const auto p = figure (type, theta, t, bend, 0.5f * scale);
        x[i] = p.x;
        y[i] = p.y;
    }
}
