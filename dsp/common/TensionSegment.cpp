#include "dsp/common/TensionSegment.h"

#include "base/VectorClones.h"
#include "dsp/common/ExpApprox.h"

#include <algorithm>
#include <cmath>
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
    // As PhaseRamp::steadyPhaseAt gives a run that does not wrap.
    renderAt ([start, increment] (int i) noexcept { return start + static_cast<float> (i + 1) * increment; }, out,
              numSamples, scale);
}
