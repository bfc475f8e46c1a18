/*
 * Multiplies the input by a repeating staircase of gains. setPulse turns the knob values into step
 * and hold times; shape, working on the upsampled block, rectifies, removes the DC that rectifying
 * adds and applies the staircase; process then clips what the downsampler returns. One phase
 * serves both channels and runs on from block to block.
 */
#include "dsp/effects/units/distortion/PulseModUnit.h"

#include "dsp/effects/parts/FxParamMapping.h"

#include <cmath>

PulseModUnit::PulseModUnit()
{
    curveTable.initialise ([] (float x) { return FxParamMapping::pulseValueCurveMs (x); }, 0.0f, 1.0f, 128);
    setPulse (0.5f, 0.5f, 0.8f);
}

void PulseModUnit::setPulse (float width, float train, float newAmount) noexcept
{
    stepMs = juce::jmax (0.01f, curveTable.processSample (width));
    // The floor uses the step just set, so stepMs comes first. At the shortest step of 0.01 ms the
    // hold is at least 0.1 - 0.06 = 0.04 ms, which caps the pulse rate at 1000 / 0.1 = 10000 Hz.
    holdMs = juce::jmax (0.1f - 6.0f * stepMs, curveTable.processSample (train));
    amount = newAmount;
}

void PulseModUnit::prepareShaper (const juce::dsp::ProcessSpec& processingSpec)
{
    processingRate = processingSpec.sampleRate;
    shapedChannels = juce::jmin ((size_t) maxChannels, (size_t) processingSpec.numChannels);
    dcBlocker.prepare ({ processingSpec.sampleRate, processingSpec.maximumBlockSize,
                         juce::jmin ((juce::uint32) maxChannels, processingSpec.numChannels) });
    dcBlocker.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
    dcBlocker.setCutoffFrequency (20.0f);
}

void PulseModUnit::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    OversampledShaper::process (context);
    // Without oversampling no filter follows the clamp in shape, and a bypassed block must stay as
    // it came, so neither is clipped here.
    if (context.isBypassed || getOversamplingFactor() == 1)
        return;

    const auto& output = context.getOutputBlock();
    for (size_t c = 0; c < juce::jmin (shapedChannels, output.getNumChannels()); ++c)
    {
        auto* y = output.getChannelPointer (c);
        juce::FloatVectorOperations::clip (y, y, -1.0f, 1.0f, (int) output.getNumSamples());
    }
}

void PulseModUnit::resetShaper() noexcept
{
    dcBlocker.reset();
    phase = 0.0;
}

void PulseModUnit::shape (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto channels = juce::jmin ((size_t) maxChannels, block.getNumChannels());
    const auto n = block.getNumSamples();
    auto signal = block.getSubsetChannelBlock (0, channels);

    for (size_t c = 0; c < channels; ++c)
    {
        auto* x = signal.getChannelPointer (c);
        if (rectifier == halfWave)
            juce::FloatVectorOperations::clip (x, x, 0.0f, 1.0f, (int) n);
        else if (rectifier == fullWave)
            juce::FloatVectorOperations::abs (x, x, (int) n);
    }

    dcBlocker.process (juce::dsp::ProcessContextReplacing<float> (signal));

    // The pulse's steps: 4.1^k x v x 0.001 for k = 0..6.
    std::array<float, 7> gains {};
    float stepGain = amount * 0.001f;
    for (auto& gain : gains)
    {
        gain = stepGain;
        stepGain *= 4.1f;
    }

    // The phase advances at the rate the samples run at, so the pulse rate is the same with
    // and without oversampling.
    const double increment = getPulseRateHz() / processingRate;
    // The cycle's length in steps: a step of 1 ms and a hold of 4 ms give 10, so phase 0.25
    // becomes 2.5 and rounds up to k = 3, and k stays at 6 from phase 0.55 until the wrap. Through
    // the rounding the lowest gain lasts half a step and the top half a step longer than the hold.
    const float slope = holdMs / stepMs + 6.0f;
    float* x[maxChannels] {};
    for (size_t c = 0; c < channels; ++c)
        x[c] = signal.getChannelPointer (c);

    for (size_t i = 0; i < n; ++i)
    {
        phase += increment;
        phase -= std::floor (phase);
        const int k = static_cast<int> (juce::jlimit (0.0f, 6.0f, static_cast<float> (phase) * slope) + 0.5f);
        const float gain = gains[(size_t) k];

        for (size_t c = 0; c < channels; ++c)
            x[c][i] = juce::jlimit (-1.0f, 1.0f, gain * x[c][i]);
    }
}
