#include "dsp/effects/parts/TwoChannelLfoBlock.h"

#include "dsp/common/PhaseRamp.h"

#include <cmath>

void TwoChannelLfoBlock::prepare (double sampleRate, double rampSeconds) noexcept
{
    for (auto& rate : rates)
        rate.reset (static_cast<int> (std::floor (rampSeconds * sampleRate)));
    reset();
}

void TwoChannelLfoBlock::reset() noexcept
{
    for (auto& rate : rates)
        rate.setCurrentAndTargetValue (rate.getTargetValue());
    phases = {};
}

void TwoChannelLfoBlock::setRate (float cyclesPerSample) noexcept
{
    for (auto& rate : rates)
        rate.setTargetValue (cyclesPerSample);
}

void TwoChannelLfoBlock::process (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto n = block.getNumSamples();

    for (size_t c = 0; c < juce::jmin ((size_t) 2, block.getNumChannels()); ++c)
    {
        // The rate ramp moves on by the block's length (not one step per block), so a glide
        // takes the same time whatever the block length; the block runs at the value reached.
        increments[c] = rates[c].skip (static_cast<int> (n)) * factors[c];
        auto* out = block.getChannelPointer (c);
        double& phase = phases[c];

        for (size_t i = 0; i < n; ++i)
        {
            phase += increments[c];
            if (phase > 1.0)
                phase -= 1.0;
            out[i] = static_cast<float> (phase);
        }

        phaseToWaveform (block.getSingleChannelBlock (c), waveform, false);
    }
}
