/*
 * Drives two phase generators, one per channel, that share a tempo setting and a sync switch.
 * Phases move on through process or processFree, which continue from the same stored phase, while
 * syncToPosition overwrites them from the host position. The shaping and level functions hold no
 * state and work on values the caller passes in.
 */
#include "dsp/effects/parts/TwoChannelLfoPair.h"

#include <cmath>

TwoChannelLfoPair::TwoChannelLfoPair()
{
    for (auto& g : generators)
    {
        g.sampleRate = 48000.0f;
        g.inverseSampleRate = 1.0f / 48000.0f;
        g.tempo = 120.0f;
        // Beat length at these defaults: 48000 x 60 / 120 = 24000 samples.
        g.samplesPerBeat = 24000.0f;
        g.rateRamp.setCurrentAndTargetValue (0.1f);
        g.endValue = 0.9999f;
        g.sync = g.oneShot = g.finished = g.prepared = false;
    }
}

void TwoChannelLfoPair::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    for (auto& g : generators)
    {
        // The tempo is saved across the generator's own prepare and set again afterwards, so the
        // beat length follows the new rate. The ramp length also needs that rate: 0.0003 x 48000 =
        // 14.4, hence 14 samples.
        const float tempo = g.tempo;
        g.prepare (spec);
        g.rateRamp.reset (static_cast<int> (std::floor (0.0003f * g.sampleRate)));
        g.setTempo (tempo);
    }

    reset();
}

void TwoChannelLfoPair::reset() noexcept
{
    for (auto& g : generators)
        g.reset();
}

void TwoChannelLfoPair::setTempo (float bpm) noexcept
{
    for (auto& g : generators)
        g.setTempo (bpm);
}

void TwoChannelLfoPair::setRate (int generator, float cyclesPerSample) noexcept
{
    getGenerator (generator).rateRamp.setTargetValue (std::isfinite (cyclesPerSample) ? cyclesPerSample : 0.0f);
}

void TwoChannelLfoPair::setSyncSettings (int generator, float cyclesPerBeat, float factor) noexcept
{
    const auto i = (size_t) juce::jlimit (0, 1, generator);
    syncRates[i] = cyclesPerBeat;
    syncFactors[i] = factor;
}

void TwoChannelLfoPair::syncToPosition (double positionInBeats) noexcept
{
    if (! sync || ! std::isfinite (positionInBeats))
        return;

    for (size_t i = 0; i < generators.size(); ++i)
    {
        // At 0.25 cycles per beat and factor 1, beat 6 gives p = 1.5 and phase 0.5. Negative
        // positions count by their magnitude, and a product that overflows falls back to phase 0.
        const double p = (double) syncRates[i] * (double) syncFactors[i] * std::abs (positionInBeats);
        generators[i].phase = std::isfinite (p) ? p - std::floor (p) : 0.0;
    }
}

void TwoChannelLfoPair::process (const juce::dsp::AudioBlock<float>& block, int numSamples) noexcept
{
    for (size_t c = 0; c < juce::jmin ((size_t) 2, block.getNumChannels()); ++c)
        generators[c].process (block.getSingleChannelBlock (c), numSamples);
}

void TwoChannelLfoPair::processFree (int generator, float* out, int numSamples, float scale) noexcept
{
    auto& g = getGenerator (generator);
    double phase = g.phase;

    for (int i = 0; i < numSamples; ++i)
    {
        // The single subtraction keeps the phase in range only for steps from 0 to 1. setRate does
        // not limit the rate, so the caller must keep rate x scale within that.
        phase += (double) (g.rateRamp.getNextValue() * scale);
        if (phase > 1.0)
            phase -= 1.0;
        out[i] = static_cast<float> (phase);
    }

    g.phase = phase;
}

void TwoChannelLfoPair::applySineShape (const juce::dsp::AudioBlock<float>& block, bool invert) noexcept
{
    for (size_t c = 0; c < block.getNumChannels(); ++c)
        phaseToWaveform (block.getSingleChannelBlock (c), 0, invert);
}

float TwoChannelLfoPair::level (float a, float b) noexcept
{
    // The factor a + 1 cancels, leaving 1 / (a + 0.5 + 0.5 b): a = 1, b = 0 gives about 0.667. At
    // a = -1 the second factor divides by zero, and the check below returns 0.
    const float y = ((a + 1.0f) / (a + 0.5f + 0.5f * b)) * (1.0f / (a + 1.0f));
    return std::isfinite (y) ? y : 0.0f;
}
