/*
 * Sums a gliding or steady rate into a phase held at the ramp's end, and stores the phase once the
 * block is done.
 */
#include "tests/dsp/modulation/reference/OneShotRampReference.h"

#include <cmath>

void referenceOneShotRamp (PhaseRamp& ramp, float* out, int numSamples) noexcept
{
    if (numSamples < 1)
        return;

    if (! std::isfinite (ramp.phase))
        ramp.phase = 0.0;

    // Read once, so a block that starts gliding calls getNextValue for each of its samples.
    const bool moving = ramp.rateRamp.isSmoothing();
    const float steady = ramp.rateRamp.getTargetValue();
    const auto end = static_cast<double> (ramp.endValue);
    double p = ramp.phase;

    for (int i = 0; i < numSamples; ++i)
    {
        p = juce::jmin (p + static_cast<double> (moving ? ramp.rateRamp.getNextValue() : steady), end);
        out[i] = static_cast<float> (p);
    }

    if (p >= static_cast<double> (0.9999f))
    {
        ramp.finished = true;
        // The stored phase is capped here even if end lies higher; the samples already written are
        // not.
        p = juce::jmin (p, static_cast<double> (0.9999f));
    }

    ramp.phase = p;
}
