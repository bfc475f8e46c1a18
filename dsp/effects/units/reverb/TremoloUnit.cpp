/*
 * Applies a periodic gain to the signal and blends the result with the untouched input. For each
 * chunk, process() saves the dry samples in the mixer, turns LFO phases into gains in the scratch
 * buffer, multiplies the channels in place and lets the mixer add the dry part back. prepare()
 * sets the chunk length, the scratch size and the channel count that process() depends on.
 */
#include "dsp/effects/units/reverb/TremoloUnit.h"

#include <cmath>

// The 0.75 offset starts the cycle at the trough: phase 0 gives gain 0, phase 0.25 gives 0.5 and
// phase 0.5 gives 1.
TremoloUnit::TremoloUnit()
    : waveform ([] (float phase) { return 0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * (phase + 0.75f)); },
                0.0f, 1.0f, 256)
{
    // Linear mixing makes the total gain 1 - depth + depth * LFO, so at depth 0.5 it swings
    // between 0.5 and 1.
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
    mixer.setWetMixProportion (1.0f);
}

void TremoloUnit::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = juce::jmax (1000.0, spec.sampleRate);
    // At least 1, since process() advances by this amount.
    maxBlock = juce::jmax (1, (int) spec.maximumBlockSize);
    const juce::dsp::ProcessSpec own { sampleRate, (juce::uint32) maxBlock, juce::jmax ((juce::uint32) 1, spec.numChannels) };
    numChannels = own.numChannels;
    phases.prepare (own);
    mixer.prepare (own);
    scratch.setSize (1, maxBlock);
    reset();
}

void TremoloUnit::reset()
{
    mixer.reset();
    rateRamp.reset (static_cast<int> (std::floor (0.0005 * sampleRate)));
    rateRamp.setCurrentAndTargetValue (rateRamp.getTargetValue());
    // The LFO starts at its rate instead of speeding up from standstill.
    phases.rateRamp.setCurrentAndTargetValue (std::abs (rateRamp.getTargetValue()) / static_cast<float> (sampleRate));
    phases.reset();
    scratch.clear();
}

void TremoloUnit::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& in = context.getInputBlock();
    auto& out = context.getOutputBlock();
    if (in != out)
        out.copyFrom (in);
    if (context.isBypassed)
        return;

    for (size_t start = 0; start < out.getNumSamples(); start += (size_t) maxBlock)
    {
        const auto n = juce::jmin ((size_t) maxBlock, out.getNumSamples() - start);
        // The mixer holds dry samples for the prepared channels only.
        auto block = out.getSubsetChannelBlock (0, juce::jmin (numChannels, out.getNumChannels())).getSubBlock (start, n);

        mixer.pushDrySamples (block);

        // The rate moves on by the whole chunk at once, and the phase generator ramps towards it.
        const float r = rateRamp.skip (static_cast<int> (n));
        phases.rateRamp.setTargetValue (std::abs (r) / static_cast<float> (sampleRate));
        juce::dsp::AudioBlock<float> lfo (scratch);
        lfo = lfo.getSubBlock (0, n);
        phases.process (lfo, static_cast<int> (n));
        auto* gains = lfo.getChannelPointer (0);
        for (size_t i = 0; i < n; ++i)
            gains[i] = waveform.processSample (gains[i]);

        for (size_t c = 0; c < block.getNumChannels(); ++c)
            juce::FloatVectorOperations::multiply (block.getChannelPointer (c), gains, (int) n);

        mixer.mixWetSamples (block);
    }
}
