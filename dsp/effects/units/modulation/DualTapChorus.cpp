/*
 * Delays each channel through two separately modulated taps and averages them. updateParameters
 * turns the stored settings into targets, and process splits the block into pieces that fit the
 * scratch buffer. Within a piece, the four scratch rows start as LFO phases, become waveform
 * values, and end as delays in samples that the taps read. The dry signal is captured before the
 * tone stage, so filtering affects the wet path only.
 */
#include "dsp/effects/units/modulation/DualTapChorus.h"

#include "dsp/effects/parts/FxBlockPieces.h"
#include "dsp/effects/parts/FxStateGuard.h"

#include <cmath>

// Both tables take a phase of 0..1. The first is a sine; the second is a triangle that goes from
// -1 at phase 0 to 1 at 0.5 and back.
DualTapChorus::DualTapChorus()
    : waveforms { juce::dsp::LookupTableTransform<float> ([] (float p) { return std::sin (juce::MathConstants<float>::twoPi * p); }, 0.0f, 1.0f, 257),
                  juce::dsp::LookupTableTransform<float> ([] (float p) { return 1.0f - 4.0f * std::abs (p - 0.5f); }, 0.0f, 1.0f, 257) }
{
}

void DualTapChorus::setMix (float proportion) noexcept
{
    mix = juce::jlimit (0.0f, 1.0f, proportion);
    // Stays true once any mix below 1 has been set, so a later return to full wet keeps the mixer
    // running rather than switching it out.
    mixerUsed = mixerUsed || mix < 1.0f;
}

void DualTapChorus::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto own = prepareFrame (spec);
    for (auto& lfo : lfos)
        lfo.prepare (own);
    tone.prepare (own);
    for (auto* memory : { &memoryA, &memoryB })
    {
        memory->prepare ((int) own.numChannels, static_cast<int> (std::ceil (maximumDelaySeconds * sampleRate)));
    }
    mixer.prepare (own);
    scratch.setSize (numLfos, static_cast<int> (maxBlock));

    depthRamp.reset (static_cast<int> (std::floor (0.05 * sampleRate)));
    baseRamp.reset (static_cast<int> (std::floor (0.055 * sampleRate)));

    // Targets must be set before reset, which moves the depth and base ramps straight onto them.
    updateParameters();
    reset();
}

void DualTapChorus::reset()
{
    memoryA.reset();
    memoryB.reset();
    for (auto& lfo : lfos)
        lfo.reset();
    depthRamp.setCurrentAndTargetValue (depthRamp.getTargetValue());
    baseRamp.setCurrentAndTargetValue (baseRamp.getTargetValue());
    tone.reset();
    mixer.reset();
    scratch.clear();
}

void DualTapChorus::updateParameters()
{
    // Rates become cycles per sample, and a negative rate counts as its positive value.
    for (size_t i = 0; i < lfos.size(); ++i)
        lfos[i].rateRamp.setTargetValue (static_cast<float> (std::abs (rates[i]) / sampleRate));

    depthRamp.setTargetValue (0.5f * juce::jlimit (0.0f, 1.0f, depth));
    baseRamp.setTargetValue (baseDelay);

    tone.setCutoffs (highPass, lowPass);
    mixer.setWetMixProportion (mix);
}

void DualTapChorus::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    processInPieces (context, numChannels, maxBlock,
                     [this] (const juce::dsp::AudioBlock<float>& piece) { processPiece (piece); });

    tone.snapToZero();
}

void DualTapChorus::processPiece (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const int n = static_cast<int> (block.getNumSamples());
    const auto channels = block.getNumChannels();

    if (mixerUsed)
        mixer.pushDrySamples (block);

    tone.process (block);

    // Four phase blocks: 0 and 2 through the second table, 1 and 3 through the first; the
    // second of each pair is mixed with the first; all scaled by the depth.
    auto lfoBlock = juce::dsp::AudioBlock<float> (scratch).getSubBlock (0, (size_t) n);
    for (size_t k = 0; k < (size_t) numLfos; ++k)
    {
        lfos[k].process (lfoBlock.getSingleChannelBlock (k), n);
        auto* v = lfoBlock.getChannelPointer (k);
        // Even rows use the triangle and odd rows the sine. The unchecked lookup needs phases
        // inside 0..1.
        const auto& table = waveforms[k % 2 == 0 ? 1 : 0];
        for (int i = 0; i < n; ++i)
            v[i] = table.processSampleUnchecked (v[i]);
    }

    for (size_t pair : { (size_t) 0, (size_t) 2 })
    {
        const auto* a = lfoBlock.getChannelPointer (pair);
        auto* b = lfoBlock.getChannelPointer (pair + 1);
        // The two waves each reach 1, so the mixed value can reach 1.2. The first row of the pair
        // keeps its plain triangle, giving the two taps different movement.
        for (int i = 0; i < n; ++i)
            b[i] = (b[i] + a[i]) * 0.6f;
    }

    for (int i = 0; i < n; ++i)
    {
        // Both ramps advance once per sample, outside the LFO loop, so all four taps see the same
        // depth and base.
        const float d = depthRamp.getNextValue();
        const float base = baseRamp.getNextValue();
        for (size_t k = 0; k < (size_t) numLfos; ++k)
        {
            auto& v = lfoBlock.getChannelPointer (k)[i];
            // A value of 1 with d = 0.25 and base 5 gives 2 x 0.25 + 5 + 2 = 7.5 ms, or 360
            // samples at 48 kHz. The 1 ms floor holds if a low base and a deep downswing would go
            // below it.
            v = juce::jmax (1.0f, modulationWidthMs * v * d + base + modulationWidthMs) * samplesPerMs;
        }
    }

    const float maxDelay = static_cast<float> (getMaximumDelayInSamples());

    for (size_t c = 0; c < channels; ++c)
    {
        const auto* delayA = lfoBlock.getChannelPointer (2 * c);
        const auto* delayB = lfoBlock.getChannelPointer (2 * c + 1);
        auto* x = block.getChannelPointer (c);
        const int ch = static_cast<int> (c);

        for (int i = 0; i < n; ++i)
        {
            // Both memories receive the same input; only their read positions differ.
            memoryA.push (ch, x[i]);
            memoryB.push (ch, x[i]);
            const float a = memoryA.read (ch, juce::jmin (delayA[i], maxDelay));
            const float b = memoryB.read (ch, juce::jmin (delayB[i], maxDelay));
            x[i] = 0.5f * (a + b);
        }
    }

    if (mixerUsed)
        mixer.mixWetSamples (block);
}
