/*
 * Lowers the sample rate by repeating samples: a counter per channel falls by the current hold
 * rate at each sample, and a new sample is taken when it reaches zero or below. setRate gives both
 * channels' ramps the same target; process steps them and carries counter and held sample over to
 * the next block.
 */
#include "dsp/effects/units/distortion/SampleHoldUnit.h"

#include "dsp/effects/parts/FxStateGuard.h"

#include <cmath>

void SampleHoldUnit::IntegerRamp::setTarget (int newTarget, int length) noexcept
{
    if (newTarget == target)
        return;

    target = newTarget;
    countdown = juce::jmax (0, length);
    // Whole-number division drops the remainder, which next makes up by landing on the target:
    // from 44100 to 43100 over 2205 samples the step is 0, and the whole change comes at the end.
    step = countdown > 0 ? (target - current) / countdown : 0;
    if (countdown == 0)
        current = target;
}

int SampleHoldUnit::IntegerRamp::next() noexcept
{
    if (countdown > 0)
        current = --countdown == 0 ? target : current + step;

    return current;
}

void SampleHoldUnit::prepare (const juce::dsp::ProcessSpec& spec)
{
    rate = juce::jmax (8000.0, spec.sampleRate);
    rampLength = static_cast<int> (std::floor (0.05 * rate));
    reset();
}

void SampleHoldUnit::reset()
{
    for (auto& ramp : ramps)
    {
        ramp.current = ramp.target;
        ramp.countdown = 0;
    }

    held.fill (0.0f);
    counters.fill (0);
}

void SampleHoldUnit::setRate (int hertz) noexcept
{
    for (auto& ramp : ramps)
        ramp.setTarget (juce::jlimit (1, fullRate, hertz), rampLength);
}

void SampleHoldUnit::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
    {
        if (context.usesSeparateInputAndOutputBlocks())
            context.getOutputBlock().copyFrom (context.getInputBlock());
        return;
    }

    const auto& block = context.getOutputBlock();
    const int n = static_cast<int> (block.getNumSamples());
    const size_t channels = juce::jmin ((size_t) 2, block.getNumChannels());

    if (n == 0)
        return;

    for (size_t channel = 0; channel < channels; ++channel)
    {
        auto* samples = block.getChannelPointer (channel);
        auto& ramp = ramps[channel];

        if (ramp.isIdle() && ramp.current == fullRate)
        {
            // This reads the last sample, so an empty block must have returned before. The counter
            // of 0 makes the first sample of a later reduction a fresh one.
            held[channel] = samples[n - 1];
            counters[channel] = 0;
            continue;
        }

        int counter = counters[channel];
        float hold = held[channel];

        for (int i = 0; i < n; ++i)
        {
            // At rate 22050 a counter of 44100 falls to 22050 (hold), then to 0 (take, back to
            // 44100), so every second sample is new. Adding fullRate instead of setting it keeps
            // the overshoot, which makes uneven ratios right on average.
            counter -= ramp.next();
            if (counter > 0)
            {
                samples[i] = hold;
            }
            else
            {
                counter += fullRate;
                hold = samples[i];
            }
        }

        counters[channel] = counter;
        held[channel] = FxStateGuard::finiteOrZero (hold);
    }
}
