/*
 * Feeds the input through four filters in parallel and sums their weighted outputs back into the
 * same block, then applies a fixed gain and a ramped one. process() needs prepare() first: it
 * sizes workBuffer to one stereo pair per filter, so a block may have one or two channels and no
 * more samples than the prepared maximum. The weight and gain setters move targets, and the ramps
 * advance as process() runs.
 */
#include "tests/dsp/filter/reference/VowelFilterBankReference.h"

#include <cmath>

namespace reference
{
VowelFilterBank::VowelFilterBank()
{
    outputGain.setRampDurationSeconds (0.05);
    outputGain.setGainLinear (0.0f);
}

void VowelFilterBank::prepare (const juce::dsp::ProcessSpec& spec)
{
    workBuffer.setSize (2 * numFilters, static_cast<int> (spec.maximumBlockSize));
    workBuffer.clear();

    // The ramp length is a whole number of samples: 0.005 * 44100 = 220.5 gives 220.
    for (auto& weight : weights)
        weight.reset (static_cast<int> (std::floor (0.005 * spec.sampleRate)));

    const juce::dsp::ProcessSpec stereo { spec.sampleRate, spec.maximumBlockSize, 2 };

    for (auto& filter : filters)
    {
        filter.prepare (stereo);
        filter.setGlide (0.1f);
    }

    outputGain.prepare (stereo);
    reset();
}

void VowelFilterBank::reset()
{
    for (auto& weight : weights)
        weight.setCurrentAndTargetValue (weight.getTargetValue());

    for (auto& filter : filters)
        filter.reset();

    outputGain.reset();
}

void VowelFilterBank::process (const juce::dsp::AudioBlock<float>& io) noexcept
{
    const auto numChannels = io.getNumChannels();
    const auto numSamples = io.getNumSamples();
    const juce::dsp::AudioBlock<float> work (workBuffer);

    // All four copies are taken before io is cleared, since io is both the input and the sum.
    for (size_t k = 0; k < (size_t) numFilters; ++k)
    {
        auto pair = work.getSubsetChannelBlock (2 * k, 2).getSubBlock (0, numSamples);

        // A mono block feeds both sides of each filter.
        for (size_t channel = 0; channel < 2; ++channel)
            pair.getSingleChannelBlock (channel).copyFrom (io.getSingleChannelBlock (juce::jmin (channel, numChannels - 1)));
    }

    io.clear();

    for (size_t k = 0; k < (size_t) numFilters; ++k)
    {
        auto pair = work.getSubsetChannelBlock (2 * k, 2).getSubBlock (0, numSamples);
        filters[k].process (juce::dsp::ProcessContextReplacing<float> (pair));
        pair.multiplyBy (weights[k]);
        // For a mono block only the left side of the pair is added.
        io.add (pair.getSubsetChannelBlock (0, numChannels));
    }

    io.multiplyBy (1.8f);
    auto out = io;
    outputGain.process (juce::dsp::ProcessContextReplacing<float> (out));
}
} // namespace reference
