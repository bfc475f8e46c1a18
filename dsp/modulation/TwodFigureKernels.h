#pragma once

#include "dsp/common/PhaseRamp.h"
#include "dsp/common/SineApprox.h"
#include "dsp/modulation/TwodShapes.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstring>

/** The 2-D LFO's figure arithmetic, inline: the engine's vector clone runs a steady figure
    in its own body rather than through a call per piece, and TwodShapes' functions run the
    same code. */
namespace TwodFigureKernels
{
constexpr float pi = 3.14159265358979f;

// sin r for |r| up to pi/2: the odd polynomial to r^9 fitted over that range, within 4e-9
// (below a float's rounding), two terms fewer than the Taylor series needs. For a float or a
// vector of them (each lane with the float's operations).
template <typename Value>
forcedinline Value sineWithinQuarterTurn (Value r) noexcept
{
    const Value r2 = r * r;
    return r * (0.999999977f + r2 * (-0.166666476f + r2 * (8.33289984e-3f + r2 * (-1.98008990e-4f + r2 * 2.59049033e-6f))));
}

// sin and cos of r within about -pi..pi, one fold serving both: cos r = sin (pi/2 - |r|).
forcedinline TwodSinCos sinCosNearZero (float r) noexcept
{
    return { sineWithinQuarterTurn (SineApproxDetail::foldToQuarterTurn (r)),
             sineWithinQuarterTurn (0.5f * pi - std::abs (r)) };
}

// sinCosNearZero for a lone angle, outside a loop: where the compiler has generic vectors the
// sine and the cosine share one polynomial's operations in two lanes, the same bits in half
// the instructions. (In a loop the samples fill the lanes instead.)
forcedinline TwodSinCos sinCosNearZeroAlone (float r) noexcept
{
   #if defined (__GNUC__)
    using Lanes = float __attribute__ ((vector_size (16)));
    const Lanes folded { SineApproxDetail::foldToQuarterTurn (r), 0.5f * pi - std::abs (r), 0.0f, 0.0f };
    const Lanes sines = sineWithinQuarterTurn (folded);
    return { sines[0], sines[1] };
   #else
    return sinCosNearZero (r);
   #endif
}

// t less its nearest whole number, in turns: exact, so the turns need no two-part 2 pi as an
// angle in radians does. Adding and taking away 1.5 2^23 rounds t to the nearest whole number
// (exact below 2^22 turns) in two operations.
forcedinline float nearestTurn (float t) noexcept
{
    constexpr float roundingShift = 12582912.0f;
    return t - ((t + roundingShift) - roundingShift);
}

// sin and cos of 2 pi t.
forcedinline TwodSinCos sinCosOfTurns (float t) noexcept
{
    return sinCosNearZero (nearestTurn (t) * (2.0f * pi));
}

// sinCosOfTurns for a lone phase, outside a loop.
forcedinline TwodSinCos sinCosOfTurnsAlone (float t) noexcept
{
    return sinCosNearZeroAlone (nearestTurn (t) * (2.0f * pi));
}

// An angle in radians as turns: the one rounding moves phi by 4e-7 at most over a turn.
forcedinline TwodSinCos sinCosOfAngle (float phi) noexcept
{
    return sinCosOfTurns (phi * 0.159154943f);
}

// w cos (theta + phi) and w sin (theta - phi) by the angle-sum rules.
forcedinline TwodPoint turned (TwodSinCos theta, TwodSinCos bend, float weight) noexcept
{
    const float weightedCos = weight * bend.cos, weightedSin = weight * bend.sin;
    return { theta.cos * weightedCos - theta.sin * weightedSin, theta.sin * weightedCos - theta.cos * weightedSin };
}

// pointOf's figures times half from the sine and cosine of theta = 2 pi t and of phi,
// multiples of theta by the double-angle rules. The weights and half fold into the bend: for
// a steady shape the compiler works the products out once per block. Only figure 2 reads t.
template <int type>
forcedinline TwodPoint figureOf (TwodSinCos theta, float t, TwodSinCos bend, float half) noexcept
{
    const float s = theta.sin, c = theta.cos;

    switch (type)
    {
        case 0:
            return { s * (half * bend.cos) + c * (half * bend.sin), (2.0f * half) * (s * c) };
        case 1:
        {
            const auto p = turned (theta, bend, 1.0f);
            return { half * (p.x * p.x * p.x), half * (p.y * p.y * p.y) };
        }
        case 2:
        {
            // 2.000003 theta: twice theta, turned on by the rest (below 2e-5 over a cycle,
            // where its cosine is 1 and its sine itself to float precision).
            const float rest = (2.000003f - 2.0f) * (2.0f * pi * t);
            const float s2 = 2.0f * s * c, c2 = (c - s) * (c + s);
            const auto p = turned (theta, bend, 0.666667f * half);
            const float weight = 0.333333f * half;
            return { p.x + weight * (c2 - rest * s2), p.y - weight * (s2 + rest * c2) };
        }
        case 3:
        {
            const float radius = 0.7f * c + 0.3f;
            const auto p = turned (theta, bend, half);
            return { p.x * radius, p.y * radius };
        }
        case 4:
            return turned (theta, bend, half);
        default:
        {
            const float s2 = 2.0f * s * c, c2 = (c - s) * (c + s);
            const float s4 = 2.0f * s2 * c2, c4 = (c2 - s2) * (c2 + s2);
            const auto p = turned (theta, bend, 0.8f * half);
            const float weight = 0.2f * half;
            return { p.x - weight * c4, p.y - weight * s4 };
        }
    }
}

// A stretch's start turned for the steady shape's figures: the angle-sum rules taken once a
// stretch, so that each sample turns these by the turns' alone. plus is (cos, sin) of
// theta + phi and minus of theta - phi, each times the figure's weight; twice and four
// times are theta's multiples (the latter times its weight), for the figures that read them.
struct SteadyBases
{
    TwodSinCos base, plus, minus, twice, fourTimes;
};

template <int type>
forcedinline SteadyBases steadyBasesOf (TwodSinCos base, TwodSinCos bend, float half) noexcept
{
    const float weight = type == 2 ? 0.666667f * half : type == 5 ? 0.8f * half : type == 1 ? 1.0f : half;
    const float s = base.sin, c = base.cos;
    const float weightedCos = weight * bend.cos, weightedSin = weight * bend.sin;
    const float s2 = 2.0f * s * c, c2 = (c - s) * (c + s);
    const float fourWeight = 0.2f * half;

    return { base,
             { c * weightedSin + s * weightedCos, c * weightedCos - s * weightedSin },
             { s * weightedCos - c * weightedSin, c * weightedCos + s * weightedSin },
             { s2, c2 },
             { fourWeight * (2.0f * s2 * c2), fourWeight * ((c2 - s2) * (c2 + s2)) } };
}

// w cos (a + 2 pi k d) and w sin (a + 2 pi k d) from w (sin a, cos a) and the k-th turn.
forcedinline float turnedCos (TwodSinCos from, float turnSin, float turnCos) noexcept
{
    return from.cos * turnCos - from.sin * turnSin;
}

forcedinline float turnedSin (TwodSinCos from, float turnSin, float turnCos) noexcept
{
    return from.sin * turnCos + from.cos * turnSin;
}

// figureOf's figures for a steady shape, each sample from the stretch's bases turned by the
// turns of k d, 2 k d and 4 k d: of theta itself only figure 3's radius reads the cosine.
template <int type>
forcedinline TwodPoint steadyFigureOf (const SteadyBases& b, const TwodTurns& turns, int k, float t, float half) noexcept
{
    const float ts = turns.sin[k], tc = turns.cos[k];

    switch (type)
    {
        case 0:
            return { turnedSin (b.plus, ts, tc), half * turnedSin (b.twice, turns.sin2[k], turns.cos2[k]) };
        case 1:
        {
            const float x = turnedCos (b.plus, ts, tc), y = turnedSin (b.minus, ts, tc);
            return { half * (x * x * x), half * (y * y * y) };
        }
        case 2:
        {
            const float rest = (2.000003f - 2.0f) * (2.0f * pi * t);
            const float s2 = turnedSin (b.twice, turns.sin2[k], turns.cos2[k]);
            const float c2 = turnedCos (b.twice, turns.sin2[k], turns.cos2[k]);
            const float weight = 0.333333f * half;
            return { turnedCos (b.plus, ts, tc) + weight * (c2 - rest * s2),
                     turnedSin (b.minus, ts, tc) - weight * (s2 + rest * c2) };
        }
        case 3:
        {
            const float radius = 0.7f * turnedCos (b.base, ts, tc) + 0.3f;
            return { turnedCos (b.plus, ts, tc) * radius, turnedSin (b.minus, ts, tc) * radius };
        }
        case 4:
            return { turnedCos (b.plus, ts, tc), turnedSin (b.minus, ts, tc) };
        default:
            return { turnedCos (b.plus, ts, tc) - turnedCos (b.fourTimes, turns.sin4[k], turns.cos4[k]),
                     turnedSin (b.minus, ts, tc) - turnedSin (b.fourTimes, turns.sin4[k], turns.cos4[k]) };
    }
}

// A steady run's samples from..from+n-1 of a stretch of up to 64 whose start, counted from,
// has the sine and cosine base: theta is base turned by turns[at..], which count on from the
// stretch's start, and t the phase the ramp would write. Nothing here overlaps.
template <int type, bool bent>
struct SteadyFigureRun
{
    const TwodTurns& turns;
    TwodSinCos base;
    float start, firstCount;
    TwodSinCos bend;
    float half;

    forcedinline void operator() (float* __restrict x, float* __restrict y, int at, int numSamples) const noexcept
    {
        const float count = firstCount + static_cast<float> (at);

        if constexpr (bent)
        {
            for (int i = 0; i < numSamples; ++i)
            {
                const TwodSinCos theta { turnedSin (base, turns.sin[at + i], turns.cos[at + i]),
                                         turnedCos (base, turns.sin[at + i], turns.cos[at + i]) };
                const float t = PhaseRamp::steadyPhaseOfCount (count + static_cast<float> (i), start, turns.increment);
                const auto p = figureOf<type> (theta, t, sinCosOfAngle (y[i]), half);
                x[i] = p.x;
                y[i] = p.y;
            }
        }
        else
        {
            const auto bases = steadyBasesOf<type> (base, bend, half);

            for (int i = 0; i < numSamples; ++i)
            {
                const float t = PhaseRamp::steadyPhaseOfCount (count + static_cast<float> (i), start, turns.increment);
                const auto p = steadyFigureOf<type> (bases, turns, at + i, t, half);
                x[i] = p.x;
                y[i] = p.y;
            }
        }
    }
};

// A stretch of n samples (up to 64) from sample from on, from one reduction of its first
// phase; its tail of up to seven runs as one chunk of scratch, as inChunksOfEight's does.
template <int type, bool bent>
forcedinline void steadyStretch (float* x, float* y, float start, const TwodTurns& turns, int from, int n,
                                 TwodSinCos bend, float half) noexcept
{
    constexpr int chunk = 8;
    const SteadyFigureRun<type, bent> run { turns,
                                            sinCosOfTurnsAlone (start + static_cast<float> (from) * turns.increment),
                                            start,
                                            static_cast<float> (from + 1),
                                            bend,
                                            half };
    const int whole = n - n % chunk;
    run (x + from, y + from, 0, whole);

    if (whole == n)
        return;

    float tailX[chunk] {}, tailY[chunk] {};
    const auto bytes = static_cast<size_t> (n - whole) * sizeof (float);
    std::memcpy (tailY, y + from + whole, bytes);
    run (tailX, tailY, whole, chunk);
    std::memcpy (x + from + whole, tailX, bytes);
    std::memcpy (y + from + whole, tailY, bytes);
}

// Stretches of up to 64 samples. A piece of the rack is one, run apart from the stretch loop
// so that its constants stay in registers instead of being spilled for a next stretch.
template <int type, bool bent>
forcedinline void steadyFigureBlock (float* x, float* y, float start, const TwodTurns& turns, int numSamples,
                                     TwodSinCos bend, float half) noexcept
{
    if (numSamples < 1)
        return;

    // A whole piece, its length known here: eight chunks with no count to check between
    // them and no tail.
    if (numSamples == TwodTurns::size)
    {
        steadyStretch<type, bent> (x, y, start, turns, 0, TwodTurns::size, bend, half);
        return;
    }

    if (numSamples < TwodTurns::size)
    {
        steadyStretch<type, bent> (x, y, start, turns, 0, numSamples, bend, half);
        return;
    }

    for (int from = 0; from < numSamples; from += TwodTurns::size)
        steadyStretch<type, bent> (x, y, start, turns, from, juce::jmin (TwodTurns::size, numSamples - from), bend, half);
}

template <bool bent>
forcedinline void anySteadyFigure (int type, float* x, float* y, float start, const TwodTurns& turns, int numSamples,
                                   TwodSinCos bend, float scale) noexcept
{
    const float half = 0.5f * scale;

    switch (type)
    {
        case 0: steadyFigureBlock<0, bent> (x, y, start, turns, numSamples, bend, half); break;
        case 1: steadyFigureBlock<1, bent> (x, y, start, turns, numSamples, bend, half); break;
        case 2: steadyFigureBlock<2, bent> (x, y, start, turns, numSamples, bend, half); break;
        case 3: steadyFigureBlock<3, bent> (x, y, start, turns, numSamples, bend, half); break;
        case 4: steadyFigureBlock<4, bent> (x, y, start, turns, numSamples, bend, half); break;
        case 5: steadyFigureBlock<5, bent> (x, y, start, turns, numSamples, bend, half); break;
        default: jassertfalse; break;
    }
}

} // namespace TwodFigureKernels
