#include "dsp/common/GlideRamp.h"
#include "base/VectorClones.h"

#include <cmath>

void GlideRamp::reset (int numSteps) noexcept
{
    stepsToTarget = juce::jmax (numSteps, 0);
    setCurrentAndTargetValue (target);
}

void GlideRamp::setCurrentAndTargetValue (float value) noexcept
{
    if (! std::isfinite (value))
        return;

    current = target = value;
    countdown = 0;
}

float GlideRamp::skip (int numSteps) noexcept
{
    if (numSteps >= countdown)
    {
        setCurrentAndTargetValue (target);
        return target;
    }

    current += step * static_cast<float> (numSteps);
    countdown -= numSteps;
    return current;
}

KW_VECTOR_CLONES void GlideRamp::render (float* out, int numSamples, float gain) noexcept
{
    const int gliding = juce::jlimit (0, juce::jmax (numSamples, 0), countdown);

    // The glide's last step lands on the target itself.
    for (int i = 0; i < gliding; ++i)
        out[i] = (i + 1 == countdown ? target : current + static_cast<float> (i + 1) * step) * gain;

    skip (gliding);

    const float steady = target * gain;
    for (int i = gliding; i < numSamples; ++i)
        out[i] = steady;
}

KW_VECTOR_CLONES void GlideRamp::applyGain (float* samples, int numSamples) noexcept
{
    const int gliding = juce::jlimit (0, juce::jmax (numSamples, 0), countdown);

    for (int i = 0; i < gliding; ++i)
        samples[i] *= i + 1 == countdown ? target : current + static_cast<float> (i + 1) * step;

    skip (gliding);

    if (gliding < numSamples && target != 1.0f)
        for (int i = gliding; i < numSamples; ++i)
            samples[i] *= target;
}

void GlideRamp::setTargetValue (float newTarget) noexcept
{
    if (newTarget == target || ! std::isfinite (newTarget))
        return;

    target = newTarget;

    if (stepsToTarget <= 0)
    {
        setCurrentAndTargetValue (newTarget);
        return;
    }

    if (countdown <= 0)
        countdown = stepsToTarget;

    step = (target - current) / static_cast<float> (countdown);
}
