/*
 * Feeds identical random noise to HalfBandOversampler and to JUCE's polyphase IIR oversampler and
 * requires exactly equal samples after the upward and the downward pass. Both objects keep their
 * filter state from block to block, so a difference in carried state shows in a later block. Each
 * channel count gets a fresh pair.
 */
#include "dsp/common/HalfBandOversampler.h"

#include <gtest/gtest.h>

// The same samples as the framework's oversampler it stands in for, upsampled and then
// downsampled, for one to three channels and blocks of changing length.
TEST (HalfBandOversampler, MatchesTheFrameworksOversamplerSampleForSample)
{
    for (size_t numChannels : { 1u, 2u, 3u })
    {
        // The 1 is the number of doubling stages, so a block of 37 samples comes back as 74.
        juce::dsp::Oversampling<float> reference (numChannels, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR,
                                                  false, false);
        HalfBandOversampler oversampler (numChannels);
        reference.initProcessing (256);
        oversampler.initProcessing (256);
        EXPECT_EQ (oversampler.getLatencyInSamples(), reference.getLatencyInSamples());

        juce::Random random (3);

        // The largest length equals the 256 given to initProcessing, which bounds every block; the
        // single sample tests the state carried between blocks.
        for (int length : { 256, 1, 37, 200, 64 })
        {
            juce::AudioBuffer<float> ours ((int) numChannels, length), theirs ((int) numChannels, length);
            for (int c = 0; c < (int) numChannels; ++c)
                for (int i = 0; i < length; ++i)
                    ours.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);
            // Copied before any processing, since the downward pass overwrites both buffers with
            // its output.
            theirs.makeCopyOf (ours);

            juce::dsp::AudioBlock<float> ourBlock (ours), theirBlock (theirs);
            // The returned block is a view of the oversampler's own storage, so scaling it below
            // changes what processSamplesDown reads.
            const auto ourUp = oversampler.processSamplesUp (ourBlock);
            const auto theirUp = reference.processSamplesUp (theirBlock);
            ASSERT_EQ (ourUp.getNumSamples(), theirUp.getNumSamples());

            for (size_t c = 0; c < numChannels; ++c)
                for (size_t i = 0; i < ourUp.getNumSamples(); ++i)
                    ASSERT_EQ (ourUp.getSample ((int) c, (int) i), theirUp.getSample ((int) c, (int) i))
                        << numChannels << " channels, block of " << length << ", up " << c << " " << i;

            // Some work on the oversampled signal between the two halves.
            ourUp.multiplyBy (0.7f);
            theirUp.multiplyBy (0.7f);
            oversampler.processSamplesDown (ourBlock);
            reference.processSamplesDown (theirBlock);

            for (int c = 0; c < (int) numChannels; ++c)
                for (int i = 0; i < length; ++i)
                    ASSERT_EQ (ours.getSample (c, i), theirs.getSample (c, i))
                        << numChannels << " channels, block of " << length << ", down " << c << " " << i;
        }

        oversampler.reset();
        reference.reset();
    }
}
