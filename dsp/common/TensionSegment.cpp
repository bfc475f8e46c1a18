#include "dsp/common/TensionSegment.h"

#include "base/VectorClones.h"
#include "dsp/common/ExpApprox.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <juce_core/juce_core.h>

TensionSegment::TensionSegment (float startX, float startY, float endX, float endY, float tension) noexcept
    : x0 (startX), x1 (endX), y0 (startY), y1 (endY),
      width (std::max (static_cast<double> (endX) - startX, 1.0)), rise (static_cast<double> (endY) - startY)
{
    if (std::abs (tension) < 0.001f)
        return;

    bend = tension > 0.0f ? Bend::late : Bend::early;
    const double magnitude = std::abs (static_cast<double> (tension));
    const double k = 0.91 * std::pow ((magnitude + 1.0e-20) * 1.2, 0.41);
    h = k / (1.0 - k);
    expMinusOne = std::exp (h) - 1.0;
    perX = h / width;
    perRise = rise / expMinusOne;
}

template <typename PositionAt>
forcedinline void TensionSegment::renderAt (PositionAt positionAt, float* out, int numSamples, float scale) const noexcept
{
    const auto clamped = [] (double value) noexcept
    {
        const auto v = static_cast<float> (value);
        return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    };

    // Each bend as at() works it out, with e^u - 1 from the polynomial. The members are read
    // into locals: out could alias them for all the compiler knows, which cost every call a
    // test of the overlap.
    const float from = x0, to = x1;
    const double base = y0, top = y1, span = width, height = rise, perStep = perX, perLevel = perRise;

    switch (bend)
    {
        case Bend::late:
            for (int i = 0; i < numSamples; ++i)
                out[i] = clamped (expm1Approx (static_cast<double> (scale * positionAt (i) - from) * perStep) * perLevel + base);
            break;
        case Bend::early:
            for (int i = 0; i < numSamples; ++i)
                out[i] = clamped (top - expm1Approx (static_cast<double> (to - scale * positionAt (i)) * perStep) * perLevel);
            break;
        case Bend::none:
        default:
            for (int i = 0; i < numSamples; ++i)
                out[i] = clamped (static_cast<double> (scale * positionAt (i) - from) / span * height + base);
            break;
    }
}

KW_VECTOR_CLONES void TensionSegment::render (const float* x, float* out, int numSamples, float scale) const noexcept
{
    renderAt ([x] (int i) noexcept { return x[i]; }, out, numSamples, scale);
}

KW_VECTOR_CLONES void TensionSegment::renderRun (float start, float increment, float* out, int numSamples,
                                                 float scale) const noexcept
{
    int i = 0;

   #if defined (__GNUC__)
    // A straight segment eight positions a step, as renderAt works each out, with the counts
    // kept in the lanes as floats and moved on by 8: whole numbers below 2^24 (a run is one
    // block), so exactly the converted indexes, without converting an index (and adding one
    // to it) every step.
    if (bend == Bend::none)
    {
        using Lanes = float __attribute__ ((vector_size (32)));
        using Wide = double __attribute__ ((vector_size (64)));
        const float from = x0;
        const double base = y0, span = width, height = rise;
        const Lanes zero {}, one = zero + 1.0f;
        Lanes counts { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f };

        for (; i + 8 <= numSamples; i += 8, counts += 8.0f)
        {
            const Lanes x = scale * (start + counts * increment) - from;
            const Lanes v = __builtin_convertvector (__builtin_convertvector (x, Wide) / span * height + base, Lanes);
            const Lanes y = v < zero ? zero : (v > one ? one : v);
            std::memcpy (out + i, &y, sizeof (y));
        }
    }
   #endif

    // As PhaseRamp::steadyPhaseAt gives a run that does not wrap.
    renderAt ([start, increment, i] (int k) noexcept { return start + static_cast<float> (i + k + 1) * increment; },
              out + i, numSamples - i, scale);
}
