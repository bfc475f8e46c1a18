/*
 * Makes three delayed voices from one or two channels and folds them back onto those channels. One
 * phase ramp drives all voices, each through its own sine table and depth ramp, while a single
 * base delay ramp serves all three. In processPiece the scratch row with a voice's number holds
 * first its phases, then its delayed output, so the order of the steps matters. Setters store
 * values that updateParameters passes on to the ramps, the tone stages and the mixer.
 */
#include "dsp/effects/units/modulation/LeftCenterRightChorus.h"

#include "dsp/effects/parts/FxBlockPieces.h"
#include "dsp/effects/parts/FxStateGuard.h"

#include <cmath>

namespace
{
// At equal depths the three shifted sines add up to 0 at any phase: phase 0 gives 0, 0.866 and
// -0.866. The voices therefore spread around the base delay instead of moving together.
juce::dsp::LookupTableTransform<float> shiftedSine (float shift)
{
    return { [shift] (float p) { return std::sin (juce::MathConstants<float>::twoPi * (p + shift)); }, 0.0f, 1.0f, 257 };
}
} // namespace

LeftCenterRightChorus::LeftCenterRightChorus()
    : waveforms { shiftedSine (0.0f), shiftedSine (1.0f / 3.0f), shiftedSine (2.0f / 3.0f) }
{
}

void LeftCenterRightChorus::setMix (float newMix) noexcept
{
    mix = newMix;
    // The default mix of 2 means fully wet and leaves the mixer out; 1 gives a proportion of 0.5
    // and switches it in for good.
    mixerUsed = mixerUsed || juce::jlimit (0.0f, 1.0f, 0.5f * mix) < 1.0f;
}

void LeftCenterRightChorus::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto own = prepareFrame (spec);
    phaseRamp.prepare (own);
    tone.prepare (own);
    // Three lines whatever the channel count, because each voice has its own, in mono too.
    memory.prepare (3, static_cast<int> (std::ceil (maximumDelaySeconds * sampleRate)));
    mixer.prepare (own);
    // Rows 0..2: each voice's modulation; row 3: the centre input; row 4: the base delay.
    scratch.setSize (5, static_cast<int> (maxBlock));

    for (auto& ramp : depthRamps)
        ramp.reset (static_cast<int> (std::floor (0.05 * sampleRate)));
    baseRamp.reset (static_cast<int> (std::floor (0.055 * sampleRate)));

    updateParameters();
    reset();
}

void LeftCenterRightChorus::reset()
{
    memory.reset();
    phaseRamp.reset();
    for (auto& ramp : depthRamps)
        ramp.setCurrentAndTargetValue (ramp.getTargetValue());
    baseRamp.setCurrentAndTargetValue (baseRamp.getTargetValue());
    tone.reset();
    mixer.reset();
    scratch.clear();
}

void LeftCenterRightChorus::updateParameters()
{
    // The ramp holds cycles per sample: 1 Hz at 48 kHz is 1/48000. The sign of the rate is
    // dropped, so the phase only runs forwards.
    phaseRamp.rateRamp.setTargetValue (static_cast<float> (std::abs (rate) / sampleRate));

    for (size_t k = 0; k < 3; ++k)
        depthRamps[k].setTargetValue (juce::jlimit (0.0f, 1.0f, depths[k]));
    baseRamp.setTargetValue (baseDelay);

    tone.setCutoffs (highPass, lowPass);
    mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, 0.5f * mix));
}

void LeftCenterRightChorus::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    processInPieces (context, numChannels, maxBlock,
                     [this] (const juce::dsp::AudioBlock<float>& piece) { processPiece (piece); });

    tone.snapToZero();
}

void LeftCenterRightChorus::processPiece (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const int n = static_cast<int> (block.getNumSamples());
    const auto channels = block.getNumChannels();

    // The dry copy is taken before the tone stages, so they colour the wet path alone.
    if (mixerUsed)
        mixer.pushDrySamples (block);

    tone.process (block);

    auto* inLeft = block.getChannelPointer (0);
    // In mono this is the left channel again. The block needs at least one channel, as the index
    // is unsigned.
    auto* inRight = block.getChannelPointer (channels - 1);
    auto* centreIn = scratch.getWritePointer (3);

    for (int i = 0; i < n; ++i)
        centreIn[i] = channels > 1 ? 0.7f * (inLeft[i] + inRight[i]) : inLeft[i];

    // One phase block, copied to the three voices and shaped by each voice's waveform.
    auto* phaseRow = scratch.getWritePointer (0);
    phaseRamp.process (juce::dsp::AudioBlock<float> (scratch).getSingleChannelBlock (0).getSubBlock (0, (size_t) n), n);
    // The copies must be made before the voice loop, which overwrites row 0 with the centre
    // voice's output.
    std::copy (phaseRow, phaseRow + n, scratch.getWritePointer (1));
    std::copy (phaseRow, phaseRow + n, scratch.getWritePointer (2));

    const float maxDelay = static_cast<float> (getMaximumDelayInSamples());
    const float* voiceInputs[3] { centreIn, inLeft, inRight };

    auto* base = scratch.getWritePointer (4);
    // Stored in a row because the ramp may advance only once per sample, not once for each voice.
    for (int i = 0; i < n; ++i)
        base[i] = baseRamp.getNextValue();

    for (int k = 0; k < 3; ++k)
    {
        auto* m = scratch.getWritePointer (k);
        const auto& table = waveforms[(size_t) k];
        auto& depth = depthRamps[(size_t) k];
        const float offset = static_cast<float> (readOffsets[(size_t) k]);
        const float* in = voiceInputs[k];

        for (int i = 0; i < n; ++i)
        {
            const float value = table.processSampleUnchecked (m[i]) * depth.getNextValue();
            // At 48 kHz, phase 0, depth 0.5 and a base of 7 ms, the left voice gets 5 x 0.433 + 7
            // = 9.17 ms, about 440 samples, and reads at 417 after its offset of -23. The limit to
            // 0 matters at low sample rates, where 1 ms can be shorter than 23 samples.
            const float delay = juce::jmax (1.0f, modulationWidthMs * value + base[i]) * samplesPerMs;
            memory.push (k, in[i]);
            m[i] = memory.read (k, juce::jlimit (0.0f, maxDelay, delay + offset));
        }
    }

    // Left and right voices to their channels, the centre voice to both.
    const auto* centreOut = scratch.getReadPointer (centre);
    const auto* leftOut = scratch.getReadPointer (left);
    const auto* rightOut = scratch.getReadPointer (right);
    auto* outLeft = block.getChannelPointer (0);

    // The block is overwritten only now, since the left and right voices read their input straight
    // from it.
    for (int i = 0; i < n; ++i)
        outLeft[i] = 0.71f * (leftOut[i] + centreOut[i]);

    if (channels > 1)
    {
        auto* outRight = block.getChannelPointer (1);
        for (int i = 0; i < n; ++i)
            outRight[i] = 0.71f * (rightOut[i] + centreOut[i]);
    }

    if (mixerUsed)
        mixer.mixWetSamples (block);
}
