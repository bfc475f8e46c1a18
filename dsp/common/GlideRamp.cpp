#include "dsp/common/GlideRamp.h"
#include "dsp/common/SampleFill.h"
#include "base/VectorClones.h"

#include <cmath>
#include <cstring>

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

namespace
{
// glide's closed-form values from + k by for k = 1..count, handed as use (i, value) for sample
// i = k - 1; eight a step as lanes (use (i, lanes) for samples i..i+7) where the compiler
// has generic vectors, whose counts step on as floats: whole numbers, so exactly the
// converted indexes glide takes, and not converted again each step.
template <typename Use>
forcedinline void closedFormValues (float from, float by, int count, const Use& use) noexcept
{
    int i = 0;

   #if defined (__GNUC__)
    using Lanes = float __attribute__ ((vector_size (32)));
    // Taking 0 away broadcasts each exactly (adding it would turn -0 into +0).
    const Lanes zero {};
    const Lanes start = from - zero, slope = by - zero;
    Lanes counts { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f };

    KW_FOUR_STEPS_A_TURN
    for (; i + 8 <= count; i += 8, counts += 8.0f)
        use (i, start + counts * slope);
   #endif

    for (; i < count; ++i)
        use (i, from + static_cast<float> (i + 1) * by);
}

// A block's values as glide hands them (its state moved on as glide moves it), the ramp's
// values while it glides and its target after: use (i, value) or use (i, lanes) for the
// values, steady (from, target) for samples from..n-1.
template <typename Use, typename Steady>
forcedinline void blockValues (GlideRamp& ramp, int numSamples, const Use& use, const Steady& steady) noexcept
{
    const int left = ramp.getStepsLeft();

    // A settled ramp has nothing to glide, nor to skip.
    if (left <= 0)
    {
        steady (0, ramp.getTargetValue());
        return;
    }

    const int gliding = juce::jlimit (0, juce::jmax (numSamples, 0), left);
    const int closedForm = gliding == left ? gliding - 1 : gliding;
    const float target = ramp.getTargetValue();
    closedFormValues (ramp.getCurrentValue(), ramp.getStep(), closedForm, use);

    if (closedForm < gliding)
        use (closedForm, target);

    ramp.skip (gliding);
    steady (gliding, target);
}

template <typename Value>
forcedinline void store (float* out, int i, const Value& value) noexcept
{
    std::memcpy (out + i, &value, sizeof (value));
}

// samples[i..] times value: one sample, or lanes of them.
template <typename Value>
forcedinline void scale (float* samples, int i, const Value& value) noexcept
{
    Value product;
    std::memcpy (&product, samples + i, sizeof (product));
    product *= value;
    std::memcpy (samples + i, &product, sizeof (product));
}
} // namespace

// Called only while the ramp glides: render and renderShifted fill a settled ramp inline,
// and a glide that lands inside the block fills the settled rest here.
KW_VECTOR_CLONES void GlideRamp::renderGlide (float* out, int numSamples, float gain) noexcept
{
    blockValues (*this, numSamples, [out, gain] (int i, const auto& value) { store (out, i, value * gain); },
                 [out, gain, numSamples] (int from, float settled)
                 {
                     const float steady = settled * gain;
                     for (int i = from; i < numSamples; ++i)
                         out[i] = steady;
                 });
}

KW_VECTOR_CLONES void GlideRamp::renderShiftedGlide (float* out, int numSamples, float offset) noexcept
{
    blockValues (*this, numSamples, [out, offset] (int i, const auto& value) { store (out, i, value + offset); },
                 [out, offset, numSamples] (int from, float settled)
                 {
                     const float steady = settled + offset;
                     for (int i = from; i < numSamples; ++i)
                         out[i] = steady;
                 });
}

KW_VECTOR_CLONES void GlideRamp::renderShiftedGlide (float* out, int numSamples, float offset, float gain) noexcept
{
    blockValues (*this, numSamples,
                 [out, offset, gain] (int i, const auto& value) { store (out, i, (value + offset) * gain); },
                 [out, offset, gain, numSamples] (int from, float settled)
                 {
                     const float steady = (settled + offset) * gain;
                     for (int i = from; i < numSamples; ++i)
                         out[i] = steady;
                 });
}

KW_VECTOR_CLONES void GlideRamp::applyGain (float* samples, int numSamples) noexcept
{
    blockValues (*this, numSamples,
                 [samples] (int i, const auto& value) { scale (samples, i, value); },
                 [samples, numSamples] (int from, float settled)
                 {
                     // The target as a value: the samples might alias the member, which would
                     // then be reloaded every sample and keep the loop from vectorising.
                     if (settled != 1.0f)
                         for (int i = from; i < numSamples; ++i)
                             samples[i] *= settled;
                 });
}

KW_VECTOR_CLONES void GlideRamp::renderStepped (float* out, int numSamples, float gain) noexcept
{
    const int left = countdown;
    const int gliding = juce::jlimit (0, juce::jmax (numSamples, 0), left);
    // The step that ends a glide lands on the target itself.
    const int added = gliding > 0 && gliding == left ? gliding - 1 : gliding;
    const float by = step;
    float value = current;
    int i = 0;

   #if defined (__GNUC__)
    // Each value waits for the one before; eight a turn are gathered into lanes for the gain.
    using Lanes = float __attribute__ ((vector_size (32)));
    for (; i + 8 <= added; i += 8)
    {
        float values[8];
        for (auto& v : values)
            v = value += by;

        Lanes lanes;
        std::memcpy (&lanes, values, sizeof (lanes));
        lanes *= gain;
        std::memcpy (out + i, &lanes, sizeof (lanes));
    }
   #endif

    for (; i < added; ++i)
    {
        value += by;
        out[i] = value * gain;
    }

    const float steady = target * gain;
    for (i = added; i < numSamples; ++i)
        out[i] = steady;

    if (left > 0)
    {
        countdown = left - gliding;
        current = countdown > 0 ? value : target;
    }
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
