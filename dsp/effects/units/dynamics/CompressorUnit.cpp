/*
 * Computes one gain per sample from the input's level and applies it to all channels. The setters
 * only move smoothed targets; processPiece steps them, and updateDerived turns them into the
 * curve's factors and the time coefficients. The detector buffer first holds the input levels and
 * is then overwritten with the gains. Envelope and gain carry over between pieces, and prepare
 * must size the buffer before process runs.
 */
#include "dsp/effects/units/dynamics/CompressorUnit.h"

#include "dsp/effects/parts/FxBlockPieces.h"
#include "dsp/effects/parts/FxStateGuard.h"
#include "dsp/common/ModAmountCurves.h"

#include <cmath>

namespace
{
/** exp (k / samples), the time floored at one sample: a shorter (or negative) time would
    give a coefficient at or above 1, a gain that never settles. */
float onePoleCoefficient (float milliseconds, double rate) noexcept
{
    const float samples = juce::jmax (1.0f, static_cast<float> (milliseconds * 0.001 * rate));
    return fastExp (CompressorUnit::timeConstant / samples);
}
} // namespace

CompressorUnit::CompressorUnit()
{
    valueCurve.initialise ([] (float x) { return (std::exp (std::log (20.0f) * x) - 1.0f) / 19.0f; }, 0.0f, 1.0f, 128);
    // A smoothed value starts at 0, which would put the threshold at its floor and compress nearly
    // everything; 1 is 0 dB.
    inputs[thresholdInput].setCurrentAndTargetValue (1.0f);
    updateDerived();
}

void CompressorUnit::prepare (const juce::dsp::ProcessSpec& spec)
{
    rate = juce::jmax (8000.0, spec.sampleRate);
    detector.setSize (1, static_cast<int> (juce::jmax ((juce::uint32) 1, spec.maximumBlockSize)));
    reset();
}

void CompressorUnit::reset()
{
    const int steps = static_cast<int> (std::floor (0.001 * rate));
    // Resetting a smoothed value also ends its glide at the target, so updateDerived has to come
    // after this loop.
    for (auto& input : inputs)
        input.reset (steps);

    updateDerived();
    envelope = 0.0f;
    gain = 1.0f;
    inputPeak = 0.0f;
    gainPeak = 1.0f;
}

void CompressorUnit::setThreshold (float linearLevel) noexcept
{
    inputs[thresholdInput].setTargetValue (juce::jmax (1.0e-6f, linearLevel));
}

void CompressorUnit::updateDerived() noexcept
{
    threshold = juce::jmax (1.0e-6f, inputs[thresholdInput].getCurrentValue());
    ratio = curve (inputs[ratioInput].getCurrentValue()) * 9.0f + 1.0f;
    inverseRatio = 1.0f / ratio;
    exponent = inverseRatio - 1.0f;
    // Splits (e / T)^(1/R - 1) into T^(1 - 1/R) x e^(1/R - 1), so each sample needs only one pow.
    // With T = 0.1 and R = 4 the factor is about 0.178: a level of 1, 20 dB over, gets -15 dB and
    // ends 5 dB over.
    thresholdFactor = std::pow (threshold, 1.0f - inverseRatio);

    attackCoefficient = onePoleCoefficient (curve (inputs[attackInput].getCurrentValue()) * 499.0f + 1.0f, rate);
    const float releaseMs = curve (inputs[releaseInput].getCurrentValue()) * 1191.5f + 8.5f;
    releaseCoefficient = onePoleCoefficient (releaseMs, rate);
    // Release runs from 8.5 to 1200 ms, so the detector falls in 2.125 to 300 ms.
    detectorCoefficient = onePoleCoefficient (0.25f * releaseMs, rate);
}

void CompressorUnit::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    processInPieces (context, context.getOutputBlock().getNumChannels(), static_cast<size_t> (detector.getNumSamples()),
                     [this] (const juce::dsp::AudioBlock<float>& piece) { processPiece (piece); });
}

void CompressorUnit::processPiece (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const int n = static_cast<int> (block.getNumSamples());
    auto* level = detector.getWritePointer (0);

    inputPeak = louderChannelMagnitude (block, level);

    float e = envelope, g = gain, largestGain = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        // The derived values cost several pow and exp calls, so they are renewed only while an
        // input glides. All four inputs step together.
        if (inputs[thresholdInput].isSmoothing() || inputs[ratioInput].isSmoothing()
            || inputs[attackInput].isSmoothing() || inputs[releaseInput].isSmoothing())
        {
            for (auto& input : inputs)
                input.getNextValue();
            updateDerived();
        }

        const float x = level[i];
        e = x >= e ? x : x + (e - x) * detectorCoefficient;
        // The threshold is never below 1e-6, so a silent envelope takes the first branch and 0 is
        // never raised to a negative power.
        const float target = e <= threshold ? 1.0f : thresholdFactor * std::pow (e, exponent);
        g = target + (g - target) * (target < g ? attackCoefficient : releaseCoefficient);
        level[i] = g;
        largestGain = juce::jmax (largestGain, std::abs (g));
    }

    // The same gains on every channel keep the balance between them.
    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
        juce::FloatVectorOperations::multiply (block.getChannelPointer (channel), level, n);

    gainPeak = largestGain;
    // A NaN input would otherwise hold the envelope (and the gain) at NaN for good.
    FxStateGuard::settle (e);
    envelope = e;
    gain = std::isfinite (g) ? g : 1.0f;
}
