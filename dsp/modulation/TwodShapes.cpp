#include "dsp/modulation/TwodShapes.h"
#include "base/VectorClones.h"

#include "dsp/common/SineApprox.h"
#include "dsp/modulation/TwodFigureKernels.h"

#include <juce_core/juce_core.h>

#include <cstring>

namespace
{
using namespace TwodFigureKernels;

// The figures as the preview draws them, point by point.
template <int type>
forcedinline TwodPoint pointOf (float t, float phi) noexcept
{
    const float theta = 2.0f * pi * t;

    switch (type)
    {
        case 0:
            return { sineApprox (theta + phi), sineApprox (2.0f * theta) };
        case 1:
        {
            const float c = cosineApprox (phi + theta), s = sineApprox (theta - phi);
            return { c * c * c, s * s * s };
        }
        case 2:
            return { 0.666667f * cosineApprox (phi + theta) + 0.333333f * cosineApprox (-2.000003f * theta),
                     0.666667f * sineApprox (theta - phi) + 0.333333f * sineApprox (-2.000003f * theta) };
        case 3:
        {
            const float radius = 0.7f * cosineApprox (theta) + 0.3f;
            return { cosineApprox (phi + theta) * radius, sineApprox (theta - phi) * radius };
        }
        case 4:
            return { cosineApprox (phi + theta), sineApprox (theta - phi) };
        default:
            return { 0.8f * cosineApprox (phi + theta) - 0.2f * cosineApprox (4.0f * theta),
                     0.8f * sineApprox (theta - phi) - 0.2f * sineApprox (4.0f * theta) };
    }
}

// Blocks are short, and a scalar tail of up to seven samples cost about as much as the
// vectors before it; the tail runs instead as one chunk of scratch (a vector of eight lanes,
// each with the scalar arithmetic). run (x, y, phase, n) does a run; x may be the phases.
// Runs are objects with an inlined call, not lambdas: a lambda the compiler leaves out of line
// would lose the vector clone's target.
template <typename Run>
forcedinline void inChunksOfEight (float* x, float* y, const float* phase, int numSamples, const Run& run) noexcept
{
    constexpr int chunk = 8;
    const int whole = numSamples - numSamples % chunk;
    run (x, y, phase, whole);

    if (whole == numSamples)
        return;

    float tailX[chunk] {}, tailY[chunk] {}, tailPhase[chunk] {};
    const auto bytes = static_cast<size_t> (numSamples - whole) * sizeof (float);
    std::memcpy (tailPhase, phase + whole, bytes);
    std::memcpy (tailY, y + whole, bytes);
    run (tailX, tailY, tailPhase, chunk);
    std::memcpy (x + whole, tailX, bytes);
    std::memcpy (y + whole, tailY, bytes);
}

// Other types: x and y as they are, times the scale and then times 0.5.
forcedinline void scaleAndHalve (float* x, float* y, int numSamples, float scale) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        x[i] = x[i] * scale * 0.5f;
        y[i] = y[i] * scale * 0.5f;
    }
}

template <int type>
forcedinline TwodPoint scaledFigureOf (float t, TwodSinCos bend, float half) noexcept
{
    return figureOf<type> (sinCosOfTurns (t), t, bend, half);
}

// Bent: each sample's phi comes in y; otherwise the block's, in bend. y apart from the rest
// spares the loop a check of how it overlaps them.
template <int type, bool bent>
forcedinline void figureRun (float* x, float* __restrict y, const float* phase, int numSamples, TwodSinCos bend, float half) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const auto p = scaledFigureOf<type> (phase[i], bent ? sinCosOfAngle (y[i]) : bend, half);
        x[i] = p.x;
        y[i] = p.y;
    }
}

template <int type, bool bent>
struct FigureRun
{
    TwodSinCos bend;
    float half;

    forcedinline void operator() (float* x, float* y, const float* phase, int numSamples) const noexcept
    {
        figureRun<type, bent> (x, y, phase, numSamples, bend, half);
    }
};

template <int type, bool bent>
forcedinline void figureBlock (float* x, float* y, const float* phase, int numSamples, TwodSinCos bend, float half) noexcept
{
    inChunksOfEight (x, y, phase, numSamples, FigureRun<type, bent> { bend, half });
}

template <bool bent>
forcedinline void anyFigure (int type, float* x, float* y, const float* phase, int numSamples, TwodSinCos bend, float scale) noexcept
{
    const float half = 0.5f * scale;

    switch (type)
    {
        case 0: figureBlock<0, bent> (x, y, phase, numSamples, bend, half); break;
        case 1: figureBlock<1, bent> (x, y, phase, numSamples, bend, half); break;
        case 2: figureBlock<2, bent> (x, y, phase, numSamples, bend, half); break;
        case 3: figureBlock<3, bent> (x, y, phase, numSamples, bend, half); break;
        case 4: figureBlock<4, bent> (x, y, phase, numSamples, bend, half); break;
        case 5: figureBlock<5, bent> (x, y, phase, numSamples, bend, half); break;
        default: scaleAndHalve (x, y, numSamples, scale); break;
    }
}
} // namespace

TwodPoint twodShapePoint (int type, float t, float phi) noexcept
{
    switch (type)
    {
        case 0: return pointOf<0> (t, phi);
        case 1: return pointOf<1> (t, phi);
        case 2: return pointOf<2> (t, phi);
        case 3: return pointOf<3> (t, phi);
        case 4: return pointOf<4> (t, phi);
        case 5: return pointOf<5> (t, phi);
        default: return {};
    }
}

TwodSinCos twodSinCos (float phi) noexcept
{
    return sinCosOfAngle (phi);
}

KW_VECTOR_CLONES void evalTwodFigure (int type, float* x, float* y, const float* phase, int numSamples, TwodSinCos bend,
                                      float scale) noexcept
{
    anyFigure<false> (type, x, y, phase, numSamples, bend, scale);
}

KW_VECTOR_CLONES void evalBentTwodFigure (int type, float* x, float* y, const float* phase, int numSamples,
                                          float scale) noexcept
{
    anyFigure<true> (type, x, y, phase, numSamples, {}, scale);
}

KW_VECTOR_CLONES void setTwodTurns (TwodTurns& turns, float increment) noexcept
{
    turns.increment = increment;

    for (int k = 0; k < TwodTurns::size; ++k)
    {
        // Twice and four times the turn are exact multiples of the one rounded k d.
        const float turn = static_cast<float> (k + 1) * increment;
        const auto once = sinCosOfTurns (turn), twice = sinCosOfTurns (2.0f * turn), fourTimes = sinCosOfTurns (4.0f * turn);
        turns.sin[k] = once.sin;
        turns.cos[k] = once.cos;
        turns.sin2[k] = twice.sin;
        turns.cos2[k] = twice.cos;
        turns.sin4[k] = fourTimes.sin;
        turns.cos4[k] = fourTimes.cos;
    }
}

KW_VECTOR_CLONES void evalSteadyTwodFigure (int type, float* x, float* y, float start, const TwodTurns& turns,
                                            int numSamples, TwodSinCos bend, float scale) noexcept
{
    anySteadyFigure<false> (type, x, y, start, turns, numSamples, bend, scale);
}

KW_VECTOR_CLONES void evalSteadyBentTwodFigure (int type, float* x, float* y, float start, const TwodTurns& turns,
                                                int numSamples, float scale) noexcept
{
    anySteadyFigure<true> (type, x, y, start, turns, numSamples, {}, scale);
}
