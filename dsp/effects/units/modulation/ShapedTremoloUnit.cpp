/*
 * Multiplies the signal by a low-frequency curve that can be bent towards a square. For each
 * piece, the phase block writes phases into scratch, a lookup table turns them into a wave of
 * -1..1, and shapeValue bends that and moves it onto 0..1. The result scales the block, followed
 * by the output gain and the mix with the dry copy taken at the start. Rate, offset and shape are
 * kept as ramp targets, which reset snaps to.
 */
#include "dsp/effects/units/modulation/ShapedTremoloUnit.h"

#include "dsp/effects/parts/FxBlockPieces.h"

#include <cmath>

namespace
{
// Also wraps negative input into the cycle: -0.25 gives 0.75.
float fraction (float x) noexcept { return x - std::floor (x); }

// The tremolo display's four curves, 128 points over one cycle.
juce::dsp::LookupTableTransform<float> table (int index)
{
    return { [index] (float x)
             {
                 switch (index)
                 {
                     case 0:  return std::sin (juce::MathConstants<float>::twoPi * x);
                     case 1:  return 1.0f - 4.0f * std::abs (fraction (x) - 0.5f);
                     // Both ramps begin the cycle at about -0.98. This one jumps up just after
                     // phase 0 and then falls, passing 0.016 at half a cycle; the next one rises
                     // and drops back just before the end.
                     case 2:  return 1.0f - 2.0f * fraction (x + 0.992126f);
                     default: return 1.0f - 2.0f * fraction (1.0f - x + 0.992126f);
                 }
             },
             0.0f, 1.0f, 128 };
}
} // namespace

ShapedTremoloUnit::ShapedTremoloUnit()
    : waveforms { table (0), table (1), table (2), table (3) }
{
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
    mixer.setWetMixProportion (1.0f);
    outputGain.setGainLinear (1.0f);
    outputGain.setRampDurationSeconds (0.05);
}

float ShapedTremoloUnit::waveformValue (int index, float phase) const noexcept
{
    // The index is clamped but the phase is not: the unchecked lookup needs it within 0..1.
    return waveforms[(size_t) juce::jlimit (0, numWaveforms - 1, index)].processSampleUnchecked (phase);
}

float ShapedTremoloUnit::shapeValue (float o, float shape) noexcept
{
    // Holding a below 1 keeps the divisor above 0 when o is 0. The values -1, 0 and 1 map to 0,
    // 0.5 and 1 at any shape, and those between are pushed outwards: o = 0.1 gives 0.55 at shape 0
    // and 0.84 at 0.9.
    const float a = juce::jlimit (0.0f, 0.99f, shape);
    return o * (1.0f + a) / (1.0f - a + 2.0f * a * std::abs (o)) * 0.5f + 0.5f;
}

void ShapedTremoloUnit::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    numChannels = juce::jmin ((size_t) 2, (size_t) spec.numChannels);
    maxBlock = juce::jmax ((size_t) 1, (size_t) spec.maximumBlockSize);

    const juce::dsp::ProcessSpec own { sampleRate, (juce::uint32) maxBlock, (juce::uint32) juce::jmax ((size_t) 1, numChannels) };
    scratch.setSize (2, static_cast<int> (maxBlock));
    phases.prepare (own, 0.001);
    mixer.prepare (own);
    outputGain.prepare (own);
    reset();
}

void ShapedTremoloUnit::reset()
{
    mixer.reset();
    outputGain.reset();
    scratch.clear();
    // Ramp lengths are whole samples and depend on the sample rate, so prepare stores the rate
    // before it calls reset. At 48 kHz the stereo ramp has floor (4.8) = 4 steps.
    rateRamp.reset (static_cast<int> (std::floor (0.001 * sampleRate)));
    stereoRamp.reset (static_cast<int> (std::floor (0.0001 * sampleRate)));
    shapeRamp.reset (static_cast<int> (std::floor (0.03 * sampleRate)));
    for (auto* ramp : { &rateRamp, &stereoRamp, &shapeRamp })
        ramp->setCurrentAndTargetValue (ramp->getTargetValue());

    // The phase block starts at the snapped rate and offset too.
    phases.setRate (std::abs (rateRamp.getTargetValue()));
    phases.setStereoOffset (stereoRamp.getTargetValue());
    phases.reset();
}

void ShapedTremoloUnit::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    processInPieces (context, numChannels, maxBlock,
                     [this] (const juce::dsp::AudioBlock<float>& piece) { processPiece (piece); });
}

void ShapedTremoloUnit::processPiece (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const int n = static_cast<int> (block.getNumSamples());
    const auto channels = block.getNumChannels();

    mixer.pushDrySamples (block);

    // The unit's own ramps move on by the piece's length, so a glide takes the same time
    // whatever the host's block; within the piece the phase block glides per sample.
    phases.setRate (std::abs (rateRamp.skip (n)));
    const float stereo = stereoRamp.skip (n);
    phases.setStereoOffset (stereo);

    auto modulation = juce::dsp::AudioBlock<float> (scratch).getSubsetChannelBlock (0, channels).getSubBlock (0, (size_t) n);
    phases.process (modulation, n);

    const auto& wave = waveforms[(size_t) waveformIndex];
    const float shape = shapeRamp.getTargetValue();
    // Without an offset one channel's curve serves both, which saves shaping the second.
    const bool copyRight = channels > 1 && stereo == 0.0f;
    const size_t shaped = copyRight ? 1 : channels;

    for (size_t c = 0; c < shaped; ++c)
    {
        auto* m = modulation.getChannelPointer (c);
        for (int i = 0; i < n; ++i)
            m[i] = shapeValue (wave.processSampleUnchecked (m[i]), shape);
    }

    if (copyRight)
        modulation.getSingleChannelBlock (1).copyFrom (modulation.getSingleChannelBlock (0));

    block.multiplyBy (modulation);

    // A context needs a non-const block; the copy refers to the same samples, so the gain still
    // works in place. It reaches the wet signal only: modulation 0.2, gain 2 and mix 0.5 turn an
    // input of 1 into 0.5 + 0.5 x 0.4 = 0.7.
    auto gainBlock = block;
    outputGain.process (juce::dsp::ProcessContextReplacing<float> (gainBlock));
    mixer.mixWetSamples (block);
}
