/*
 * Fills a block with phases in closed form, first where the rate still glides and then at the
 * target rate, and leaves the ramp's rate and phase ready for the next block.
 */
#include "tests/dsp/modulation/reference/FreeRampReference.h"

#include <cmath>

void referenceFreeRamp (PhaseRamp& ramp, float* out, int n) noexcept
{
    if (n < 1)
        return;

    if (! std::isfinite (ramp.phase))
        ramp.phase = 0.0;

    const auto wrapFully = [] (double p) { return p - std::floor (p); };
    // Drops the whole part by truncation, which matches wrapFully for values from 0 up only.
    const auto fraction = [] (float p) noexcept { return p - static_cast<float> (static_cast<int> (p)); };
    auto& rateRamp = ramp.rateRamp;
    const int gliding = juce::jmin (n, rateRamp.getStepsLeft());
    const float current = rateRamp.getCurrentValue();
    const float step = rateRamp.getStep();
    const auto start = static_cast<float> (wrapFully (ramp.phase + static_cast<double> (ramp.phaseOffset)));

    for (int i = 0; i < gliding; ++i)
    {
        const auto k = static_cast<float> (i + 1);
        // After k steps the phase has gained k * current plus step times 1 + 2 + ... + k: for k =
        // 3, 3 * current + 6 * step.
        out[i] = fraction (start + k * current + 0.5f * k * (k + 1.0f) * step);
    }

    const auto glided = static_cast<double> (gliding);
    const double afterGlide = ramp.phase + glided * current + 0.5 * glided * (glided + 1.0) * step;
    // current and step had to be read before this moves the rate past the glide.
    rateRamp.skip (gliding);

    const float increment = rateRamp.getTargetValue();
    const auto steadyStart = static_cast<float> (wrapFully (afterGlide + static_cast<double> (ramp.phaseOffset)));

    for (int i = gliding; i < n; ++i)
        out[i] = fraction (steadyStart + static_cast<float> (i + 1 - gliding) * increment);

    // The offset is left out of the stored phase, since each block adds it afresh to its output.
    ramp.phase = wrapFully (afterGlide + static_cast<double> (n - gliding) * static_cast<double> (increment));
}
