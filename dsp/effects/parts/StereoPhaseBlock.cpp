/*
 * Generates a rising phase for each channel, wrapped at 1. Channel 0 is written first from one
 * double-precision accumulator and shifted in place by the common offset; channel 1 is then
 * derived from that finished result, so it carries both offsets. The setters only move ramp
 * targets, and process uses the ramps up sample by sample. Call prepare before setRate, because
 * the step per sample is computed from the stored sample rate.
 */
#include "dsp/effects/parts/StereoPhaseBlock.h"

#include <cmath>

namespace
{
float fraction (float x) noexcept { return x - std::floor (x); }
} // namespace

void StereoPhaseBlock::prepare (const juce::dsp::ProcessSpec& spec, double rateRampSeconds) noexcept
{
    sampleRate = juce::jmax (spec.sampleRate, 1000.0);
    inverseSampleRate = 1.0 / sampleRate;
    rateRamp.reset (static_cast<int> (std::floor (rateRampSeconds * sampleRate)));
    phaseOffsetRamp.reset (static_cast<int> (std::floor (0.01 * sampleRate)));
    stereoOffsetRamp.reset (static_cast<int> (std::floor (0.01 * sampleRate)));
    reset();
}

void StereoPhaseBlock::reset() noexcept
{
    rateRamp.setCurrentAndTargetValue (rateRamp.getTargetValue());
    phaseOffsetRamp.setCurrentAndTargetValue (phaseOffsetRamp.getTargetValue());
    stereoOffsetRamp.setCurrentAndTargetValue (stereoOffsetRamp.getTargetValue());
    phase = 0.0;
}

void StereoPhaseBlock::setRate (float hz) noexcept
{
    // The step is fixed at the time of the call, so a later prepare with another sample rate needs
    // setRate again. At 48000 Hz, 12 Hz gives 12 / 48000 = 0.00025 cycles per sample.
    const auto step = static_cast<float> (std::abs (hz) * inverseSampleRate);
    // A rate that is not finite would stop the phase for good; it reads as no movement.
    rateRamp.setTargetValue (std::isfinite (step) ? juce::jmin (step, 0.5f) : 0.0f);
}

void StereoPhaseBlock::setPhaseOffset (float offset) noexcept
{
    phaseOffsetRamp.setTargetValue (std::isfinite (offset) ? juce::jlimit (0.0f, 1.0f, offset) : 0.0f);
}

void StereoPhaseBlock::setStereoOffset (float offset) noexcept
{
    stereoOffsetRamp.setTargetValue (std::isfinite (offset) ? juce::jlimit (0.0f, 1.0f, offset) : 0.0f);
}

void StereoPhaseBlock::process (const juce::dsp::AudioBlock<float>& block, int numSamples) noexcept
{
    const int n = juce::jmin (numSamples, static_cast<int> (block.getNumSamples()));

    if (n < 1 || block.getNumChannels() == 0)
        return;

    auto* left = block.getChannelPointer (0);

    if (rateRamp.isSmoothing())
    {
        for (int i = 0; i < n; ++i)
        {
            phase += rateRamp.getNextValue();
            phase -= std::floor (phase);
            left[i] = static_cast<float> (phase);
        }
    }
    else
    {
        const double step = rateRamp.getTargetValue();

        for (int i = 0; i < n; ++i)
        {
            phase += step;
            // One subtraction is enough: phase starts below 1 and setRate holds the step to 0.5.
            if (phase >= 1.0)
                phase -= 1.0;
            left[i] = static_cast<float> (phase);
        }
    }

    // A ramp at rest on 0 skips this pass, leaving the accumulator's phases as they are.
    if (phaseOffsetRamp.isSmoothing() || phaseOffsetRamp.getTargetValue() != 0.0f)
    {
        if (phaseOffsetRamp.isSmoothing())
        {
            for (int i = 0; i < n; ++i)
                left[i] = fraction (left[i] + phaseOffsetRamp.getNextValue());
        }
        else
        {
            const float offset = phaseOffsetRamp.getTargetValue();
            for (int i = 0; i < n; ++i)
                left[i] = fraction (left[i] + offset);
        }
    }

    if (block.getNumChannels() < 2)
        return;

    auto* right = block.getChannelPointer (1);

    // Left already holds the common offset here. With left at 0.75 and an offset of 0.5 the sum
    // 1.25 wraps to 0.25. A target of 0 copies at once, while skip keeps the ramp's timing in step
    // with the block.
    if (stereoOffsetRamp.getTargetValue() != 0.0f)
    {
        for (int i = 0; i < n; ++i)
            right[i] = fraction (left[i] + stereoOffsetRamp.getNextValue());
    }
    else
    {
        stereoOffsetRamp.skip (n);
        std::copy (left, left + n, right);
    }
}
