/*
 * Distorts an oversampled block in place with one of three curves. setDrive aims one ramp per
 * channel at the clamped drive and shape draws one value per sample, so changes glide, while a
 * reset jumps to the stored drive. The distortion mode also needs a low-passed copy of its input,
 * for which prepareShaper sizes the scratch buffer.
 */
#include "dsp/effects/units/distortion/DriveUnit.h"

#include <cmath>

void DriveUnit::setDrive (float newDrive) noexcept
{
    drive = juce::jlimit (0.0f, 1.0f, newDrive);
    for (auto& ramp : driveRamps)
        ramp.setTargetValue (drive);
}

float DriveUnit::overDriveCurve (float x, float b) noexcept
{
    // c runs from 0.031 at b = 0 to 2.2 at b = 1. Up to pi / 2 (b = 0.71) the divisor is sin (c),
    // so x = 1 gives 1. Beyond that the divisor stays at 1 and the sine bends back: at b = 1 the
    // peak sits at x = 0.71.
    const float c = (6.9f * b + 0.1f) * 0.1f * juce::MathConstants<float>::pi;
    return std::sin (c * x) / std::sin (juce::jlimit (0.01f, juce::MathConstants<float>::halfPi, c));
}

float DriveUnit::saturationCurve (float x, float b) noexcept
{
    const float e = juce::jmin (1.0f, 1.0f - b);
    const float a = std::abs (x);
    float y = a;

    // Tested first so that b = 0, where e = 1, never reaches the division by 1 - e. At b = 0.5 the
    // knee is 0.5: an input of 0.75 gives 0.5 + 0.25 / 1.25 = 0.7, and 1 meets the plateau of
    // 0.75.
    if (a > 1.0f)
        y = (e + 1.0f) * 0.5f;
    else if (a > e)
    {
        const float over = (a - e) / (1.0f - e);
        y = e + (a - e) / (1.0f + over * over);
    }

    return x < 0.0f ? -y : y;
}

float DriveUnit::distortionCurve (float x, float p, float b) noexcept
{
    const float u = juce::jlimit (-1.0f, 1.0f, (100.0f * b * 1.06383f + 11.851f) * x);
    const float h = 1.0416666f * u;
    // p is added after the cubic, so it shifts the clipped wave up or down; the clamp and the
    // halving then hold the result within +-0.7.
    const float w = (1.5f * h - 0.5f * h * h * h) * 0.96f + p;
    return 0.5f * juce::jlimit (-1.4f, 1.4f, w);
}

void DriveUnit::prepareShaper (const juce::dsp::ProcessSpec& processingSpec)
{
    scratch.setSize ((int) juce::jmin ((juce::uint32) maxChannels, processingSpec.numChannels),
                     (int) processingSpec.maximumBlockSize, false, true, false);

    for (auto* filter : { &preFilter, &postFilter })
        filter->prepare ({ processingSpec.sampleRate, processingSpec.maximumBlockSize,
                           juce::jmin ((juce::uint32) maxChannels, processingSpec.numChannels) });
    preFilter.setCutoffFrequency (720.484f);
    postFilter.setCutoffFrequency (723.431f);

    // The length is counted at the host rate but one step is taken per processed sample: 44.1 kHz
    // gives 132 steps, which last 1.5 ms at twice that rate.
    for (auto& ramp : driveRamps)
        ramp.reset (static_cast<int> (std::floor (0.003 * rate)));
}

void DriveUnit::resetShaper() noexcept
{
    for (auto& ramp : driveRamps)
        ramp.setCurrentAndTargetValue (drive);

    preFilter.reset();
    postFilter.reset();
    scratch.clear();
}

void DriveUnit::shape (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto channels = juce::jmin ((size_t) maxChannels, block.getNumChannels());
    const auto n = block.getNumSamples();

    if (mode == distortion)
    {
        // The copy must be taken before the loop below overwrites the block with shaped samples.
        auto low = juce::dsp::AudioBlock<float> (scratch).getSubsetChannelBlock (0, channels).getSubBlock (0, n);
        low.copyFrom (block.getSubsetChannelBlock (0, channels));
        preFilter.process (juce::dsp::ProcessContextReplacing<float> (low));

        for (size_t c = 0; c < channels; ++c)
        {
            auto* x = block.getChannelPointer (c);
            const auto* p = low.getChannelPointer (c);
            auto& ramp = driveRamps[c];
            for (size_t i = 0; i < n; ++i)
                x[i] = distortionCurve (x[i], p[i], ramp.getNextValue());
        }

        auto shaped = block.getSubsetChannelBlock (0, channels);
        shaped.multiplyBy (0.5f);
        postFilter.process (juce::dsp::ProcessContextReplacing<float> (shaped));
        return;
    }

    for (size_t c = 0; c < channels; ++c)
    {
        auto* x = block.getChannelPointer (c);
        auto& ramp = driveRamps[c];

        if (mode == overDrive)
            for (size_t i = 0; i < n; ++i)
                x[i] = overDriveCurve (x[i], ramp.getNextValue());
        else
            for (size_t i = 0; i < n; ++i)
                x[i] = saturationCurve (x[i], ramp.getNextValue());
    }
}
