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
    const int gliding = glide (numSamples, [out, gain] (int i, float value) { out[i] = value * gain; });

    const float steady = target * gain;
    for (int i = gliding; i < numSamples; ++i)
        out[i] = steady;
}

KW_VECTOR_CLONES void GlideRamp::renderShifted (float* out, int numSamples, float offset) noexcept
{
    const int gliding = glide (numSamples, [out, offset] (int i, float value) { out[i] = value + offset; });

    const float steady = target + offset;
    for (int i = gliding; i < numSamples; ++i)
        out[i] = steady;
}

KW_VECTOR_CLONES void GlideRamp::applyGain (float* samples, int numSamples) noexcept
{
    const int gliding = glide (numSamples, [samples] (int i, float value) { samples[i] *= value; });

    // The target in a local: the samples might alias the member, which would then be
    // reloaded every sample and keep the loop from vectorising.
    const float steady = target;
    if (gliding < numSamples && steady != 1.0f)
        for (int i = gliding; i < numSamples; ++i)
            samples[i] *= steady;
}

void GlideRamp::aimAt (float newTarget) noexcept
{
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
