/*
 * Bends the pitch by reading each channel back through a delay that a sine LFO moves. Parameters
 * pass from the setters through updateParameters into ramps, and process works in pieces no longer
 * than the scratch buffer. Each piece is filtered, then the phases and the depth are rendered,
 * then each channel is written to and read from the memory.
 */
#include "dsp/effects/units/modulation/VibratoUnit.h"

#include "dsp/effects/parts/FxBlockPieces.h"
#include "dsp/effects/parts/FxStateGuard.h"

#include <cmath>

VibratoUnit::VibratoUnit()
    : waveform ([] (float p) { return std::sin (juce::MathConstants<float>::twoPi * p); }, 0.0f, 1.0f, 257)
{
}

void VibratoUnit::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto own = prepareFrame (spec);
    phases.prepare (own, 0.05);
    tone.prepare (own);
    memory.prepare ((int) own.numChannels, static_cast<int> (std::ceil (maximumDelaySeconds * sampleRate)));
    // Two rows of phases and one of depth, the length rounded up to a multiple of 4: 510 gives
    // 512, and 512 stays.
    scratch.setSize (3, static_cast<int> ((maxBlock + 3) / 4 * 4));

    // Sets the ramp targets that reset then snaps to, so playback starts without a glide.
    updateParameters();
    reset();
}

void VibratoUnit::reset()
{
    memory.reset();
    phases.reset();
    const int length = static_cast<int> (std::floor (0.05 * sampleRate));
    depthRamp.reset (length);
    depthRamp.setCurrentAndTargetValue (depthRamp.getTargetValue());

    for (auto& ramp : baseRamps)
    {
        ramp.reset (length);
        ramp.setCurrentAndTargetValue (ramp.getTargetValue());
    }

    tone.reset();
    scratch.clear();
}

void VibratoUnit::updateParameters()
{
    phases.setRate (rate);
    phases.setStereoOffset (stereoOffset);
    depthRamp.setTargetValue (juce::jlimit (0.0f, 1.0f, depth) * 0.99999f);

    // Both channels glide to the same base delay but own a ramp each, because the channels run one
    // after the other and a shared ramp would be stepped twice per sample.
    for (auto& ramp : baseRamps)
        ramp.setTargetValue (baseDelay);

    tone.setCutoffs (highPass, lowPass);
}

void VibratoUnit::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    processInPieces (context, numChannels, maxBlock,
                     [this] (const juce::dsp::AudioBlock<float>& piece) { processPiece (piece); });

    tone.snapToZero();
}

void VibratoUnit::processPiece (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const int n = static_cast<int> (block.getNumSamples());
    const auto channels = block.getNumChannels();

    tone.process (block);

    auto lfo = juce::dsp::AudioBlock<float> (scratch).getSubsetChannelBlock (0, channels).getSubBlock (0, (size_t) n);
    phases.process (lfo, n);

    // The depth ramp is shared by both channels: rendered once into the third scratch channel.
    auto* depthValues = scratch.getWritePointer (2);
    depthRamp.render (depthValues, n);

    for (size_t c = 0; c < channels; ++c)
    {
        auto* m = lfo.getChannelPointer (c);
        auto* x = block.getChannelPointer (c);
        auto& base = baseRamps[c];
        const int ch = static_cast<int> (c);

        for (int i = 0; i < n; ++i)
        {
            const float modulation = waveform.processSampleUnchecked (m[i]) * depthValues[i];
            // With a base of 4 ms and a width of 3 ms the delay swings between about 1 and 7 ms; a
            // base of 2 ms would reach -1 and is held at 1.
            const float delay = juce::jmax (width * modulation + base.getNextValue(), 1.0f) * samplesPerMs;
            memory.push (ch, x[i]);
            x[i] = memory.read (ch, delay);
        }
    }
}
