#pragma once

#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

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
