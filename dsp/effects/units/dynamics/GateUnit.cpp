/*
 * Turns the input's level into a gate gain shared by all channels. In processPiece one scratch
 * buffer holds in turn the magnitudes, their RMS envelope and the gains; each sample below the
 * threshold drives a smoothed closed signal towards 1, which scales the range in dB. The RMS mean
 * and the filter state carry over between pieces, and prepare must size the buffer before process
 * runs.
 */
#include "dsp/effects/units/dynamics/GateUnit.h"

#include "dsp/effects/parts/FxBlockPieces.h"
#include "dsp/effects/parts/FxStateGuard.h"

#include <cmath>

GateUnit::GateUnit()
{
    ballistics.setLevelCalculationType (juce::dsp::BallisticsFilterLevelCalculationType::peak);
}

void GateUnit::prepare (const juce::dsp::ProcessSpec& spec)
{
    rate = juce::jmax (8000.0, spec.sampleRate);
    scratch.setSize (1, static_cast<int> (juce::jmax ((juce::uint32) 1, spec.maximumBlockSize)));
    ballistics.prepare ({ rate, spec.maximumBlockSize, 1 });
    rms.coefficient = static_cast<float> (1.0 - std::exp (-1.0 / (0.01 * rate)));
    // The one-sample floor of the times depends on the rate, so they are set again whenever the
    // rate may have changed.
    updateTimes();
    reset();
}

void GateUnit::reset()
{
    rms.mean = 0.0f;
    // The filter restarts at 0, which means open: after a reset the sound passes at once, and
    // silence closes the gate over the release time.
    ballistics.reset();
    inputPeak = outputPeak = 0.0f;
    lastGain = 1.0f;
}

void GateUnit::setAttack (float milliseconds) noexcept
{
    attackMs = milliseconds;
    updateTimes();
}

void GateUnit::setRelease (float milliseconds) noexcept
{
    releaseMs = milliseconds;
    updateTimes();
}

void GateUnit::updateTimes() noexcept
{
    // The gate signal rises (1 = closed) as the gate closes: the filter's attack is the
    // gate's release. Its time constant is a 2 pi-th of the time it is given.
    const float oneSampleMs = static_cast<float> (1000.0 / rate);
    const float twoPi = juce::MathConstants<float>::twoPi;
    const float closing = std::isfinite (releaseMs) ? juce::jmax (oneSampleMs, releaseMs) : oneSampleMs;
    const float opening = std::isfinite (attackMs) ? juce::jmax (oneSampleMs, attackMs) : oneSampleMs;
    ballistics.setAttackTime (closing * twoPi);
    ballistics.setReleaseTime (opening * twoPi);
}

void GateUnit::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    processInPieces (context, context.getOutputBlock().getNumChannels(), static_cast<size_t> (scratch.getNumSamples()),
                     [this] (const juce::dsp::AudioBlock<float>& piece) { processPiece (piece); });
}

void GateUnit::processPiece (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const int n = static_cast<int> (block.getNumSamples());
    auto* level = scratch.getWritePointer (0);

    // Taken before rmsEnvelope overwrites the magnitudes, so the input peak is a true peak and not
    // an RMS value.
    inputPeak = louderChannelMagnitude (block, level);

    rmsEnvelope (rms, level, n);
    FxStateGuard::settle (rms.mean);

    for (int i = 0; i < n; ++i)
    {
        const float closed = level[i] < threshold ? 1.0f : 0.0f;
        // With long times the filter stalls in float short of 1 (0.99967 at 228 ms): within
        // 0.1 % of closed counts as closed.
        const float signal = ballistics.processSample (0, closed);
        // The fade is linear in dB: with a range of -40 dB a signal of 0.5 gives -20 dB, a gain of
        // 0.1. At -100 dB or below the gain is exactly 0, so a range of -200 dB is silent from 0.5
        // on.
        const float u = (signal >= 0.999f ? 1.0f : signal) * rangeDb;
        level[i] = u > -100.0f ? juce::Decibels::decibelsToGain (u, -1000.0f) : 0.0f;
    }
    ballistics.snapToZero();
    // Needs a piece of at least one sample.
    lastGain = level[n - 1];

    float largest = 0.0f;
    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* samples = block.getChannelPointer (channel);
        juce::FloatVectorOperations::multiply (samples, level, n);
        // The largest magnitude is at the minimum or the maximum, so both ends are compared by
        // absolute value.
        const auto range = juce::FloatVectorOperations::findMinAndMax (samples, n);
        largest = juce::jmax (largest, std::abs (range.getStart()), std::abs (range.getEnd()));
    }
    outputPeak = largest;
}
