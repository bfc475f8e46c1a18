#pragma once

#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <cmath>
#include <gtest/gtest.h>

/** One filter engine of the main filter, prepared on an EngineRig's stereo spec and
    connected to its bus, with measuring helpers. */
template <typename Engine>
struct FilterEngineRig : EngineRig
{
    explicit FilterEngineRig (double sampleRate = 48000.0, int blockSize = 512)
        : EngineRig (sampleRate, blockSize), engine (&filterData, &modData, &fxData, &gateData)
    {
        engine.setModulationBus (busView());
        engine.prepare (spec);
    }

    const juce::AudioBuffer<float>& run (double frequency, int blocks, float amplitude = 0.5f)
    {
        runSine (engine, frequency, blocks, amplitude);
        return output;
    }

    /** Gain in dB of one channel over the last of the given number of sine blocks. */
    float gainDecibels (double frequency, int blocks, int channel = 0, float amplitude = 0.5f)
    {
        run (frequency, blocks, amplitude);
        return SignalTools::decibels (SignalTools::rms (output, channel) / SignalTools::rms (input, channel));
    }

    /** Gain in dB of one channel over the last measured blocks of the given number of sine
        blocks: enough of them to hold whole cycles of low frequencies. */
    float averageGainDecibels (double frequency, int blocks, int channel = 0, int measuredBlocks = 10,
                               float amplitude = 0.1f)
    {
        double inSquares = 0.0, outSquares = 0.0;

        for (int b = 0; b < blocks; ++b)
        {
            run (frequency, 1, amplitude);

            if (b < blocks - measuredBlocks)
                continue;

            for (int i = 0; i < output.getNumSamples(); ++i)
            {
                inSquares += juce::square ((double) input.getSample (channel, i));
                outSquares += juce::square ((double) output.getSample (channel, i));
            }
        }

        return static_cast<float> (10.0 * std::log10 (juce::jmax (outSquares, 1.0e-30) / inSquares));
    }

    /** Runs a buffer of any channel count and length (at most the prepared one) in place. */
    void process (juce::AudioBuffer<float>& buffer)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        engine.process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    /** Processes a block of no samples. */
    void runEmptyBlock()
    {
        juce::dsp::AudioBlock<float> empty (output);
        auto none = empty.getSubBlock (0, 0);
        engine.process (juce::dsp::ProcessContextReplacing<float> (none));
    }

    Engine engine;
};

/** Runs a sine through two engines with the same settings, one prepared for two channels
    and one for three: channel 2 must pass unchanged and channels 0 and 1 must match the
    stereo engine's. setup (rig) applies the settings before preparing. */
template <typename Engine, typename Setup>
void expectChannelsBeyondTwoPassUnchanged (Setup&& setup)
{
    constexpr int blockSize = 256;
    FilterEngineRig<Engine> stereo (48000.0, blockSize);
    FilterEngineRig<Engine> wide (48000.0, blockSize);
    setup (stereo);
    setup (wide);
    stereo.engine.prepare (stereo.spec);
    wide.engine.prepare ({ 48000.0, (juce::uint32) blockSize, 3 });

    juce::AudioBuffer<float> block (3, blockSize);

    for (int b = 0; b < 20; ++b)
    {
        stereo.run (700.0, 1);
        block.copyFrom (0, 0, stereo.input, 0, 0, blockSize);
        block.copyFrom (1, 0, stereo.input, 1, 0, blockSize);
        block.copyFrom (2, 0, stereo.input, 0, 0, blockSize);
        block.applyGain (2, 0, blockSize, 0.25f);
        juce::dsp::AudioBlock<float> view (block);
        wide.engine.process (juce::dsp::ProcessContextReplacing<float> (view));

        for (int i = 0; i < blockSize; ++i)
        {
            ASSERT_EQ (block.getSample (2, i), 0.25f * stereo.input.getSample (0, i)) << b << " " << i;
            ASSERT_EQ (block.getSample (0, i), stereo.output.getSample (0, i)) << b << " " << i;
            ASSERT_EQ (block.getSample (1, i), stereo.output.getSample (1, i)) << b << " " << i;
        }
    }
}

/** At every sample rate from 22.05 to 192 kHz, with loud input and the settings that
    applyExtremes (rig, block) sets before each block, the engine's output stays finite and
    it allocates nothing while processing, mono and empty blocks included. */
template <typename Engine, typename Settings>
void expectFiniteWithoutAllocationAtEveryRate (Settings&& applyExtremes)
{
    for (double sampleRate : { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 })
    {
        FilterEngineRig<Engine> rig (sampleRate, 256);
        applyExtremes (rig, 0);
        rig.run (sampleRate * 0.3, 2, 4.0f);

        juce::AudioBuffer<float> mono (1, 256);
        for (int i = 0; i < 256; ++i)
            mono.setSample (0, i, std::sin (0.05f * (float) i) * 4.0f);

        AllocationCounter allocations;

        for (int b = 1; b < 60; ++b)
        {
            applyExtremes (rig, b);
            rig.run (b % 2 == 0 ? 55.0 : sampleRate * 0.45, 1, 4.0f);
            ASSERT_TRUE (SignalTools::allFinite (rig.output)) << sampleRate << " Hz, block " << b;
        }

        rig.process (mono);
        rig.runEmptyBlock();
        EXPECT_EQ (allocations.count(), 0u) << sampleRate << " Hz";
        EXPECT_TRUE (SignalTools::allFinite (mono)) << sampleRate << " Hz";
    }
}
