/*
 * Moves a value to its target in equal steps, and bends a running glide toward a new target
 * without starting its step count again.
 */
#include "dsp/filter/GlideRamp.h"

void GlideRamp::reset (int numSteps) noexcept
{
    stepsToTarget = juce::jmax (numSteps, 0);
    setCurrentAndTargetValue (target);
}

void GlideRamp::setCurrentAndTargetValue (float value) noexcept
{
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

void GlideRamp::setTargetValue (float newTarget) noexcept
{
    if (newTarget == target)
        return;

    target = newTarget;

    if (stepsToTarget <= 0)
    {
        setCurrentAndTargetValue (newTarget);
        return;
    }

    if (countdown <= 0)
        countdown = stepsToTarget;

    // Two steps into a four-step glide from 0 to 1, a new target of 0 gives (0 - 0.5) / 2 = -0.25.
    step = (target - current) / static_cast<float> (countdown);
}
