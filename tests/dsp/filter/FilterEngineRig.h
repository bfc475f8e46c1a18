#pragma once

#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <cmath>
#include <gtest/gtest.h>

/** One filter engine on its own, connected to a rig's data handlers and bus and prepared. */
template <typename Engine>
struct FilterEngineRig : EngineRig
{
    explicit FilterEngineRig (double sampleRate = 48000.0, int blockSize = 512)
        : EngineRig (sampleRate, blockSize), engine (&filterData, &modData, &fxData, &gateData)
    {
        engine.setModulationBus (busView());
        engine.prepare (spec);
    }

    /** Runs blocks of a sine and returns the output's gain in dB over the last measured
        blocks (enough of them to hold whole cycles of low frequencies). */
    float gainDecibels (double frequency, int blocks, int channel = 0, int measuredBlocks = 10,
                        float amplitude = 0.1f)
    {
        double inSquares = 0.0, outSquares = 0.0;

        for (int b = 0; b < blocks; ++b)
        {
            runSine (engine, frequency, 1, amplitude);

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

    /** Runs a block of any channel count and length (at most the prepared one) in place. */
    void process (juce::AudioBuffer<float>& buffer)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        engine.process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    Engine engine;
};

/** The checks every engine owes: at every sample rate, with loud input and the given
    extreme settings, its output stays finite, it allocates nothing while processing,
    a third channel passes unchanged, and mono and empty blocks are safe. */
template <typename Engine, typename Settings>
void expectSafeAtEveryRate (Settings&& applyExtremes)
{
    for (double sampleRate : { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 })
    {
        FilterEngineRig<Engine> rig (sampleRate, 256);
        applyExtremes (rig, 0);
        rig.runSine (rig.engine, sampleRate * 0.3, 2, 4.0f);

        juce::AudioBuffer<float> wide (3, 256), mono (1, 256), empty (2, 0);
        for (auto* buffer : { &wide, &mono })
            for (int channel = 0; channel < buffer->getNumChannels(); ++channel)
                for (int i = 0; i < 256; ++i)
                    buffer->setSample (channel, i, std::sin (0.05f * (float) i) * 4.0f);

        AllocationCounter allocations;

        for (int b = 1; b < 60; ++b)
        {
            applyExtremes (rig, b);
            rig.runSine (rig.engine, b % 2 == 0 ? 55.0 : sampleRate * 0.45, 1, 4.0f);
            ASSERT_TRUE (SignalTools::allFinite (rig.output)) << sampleRate << " Hz, block " << b;
        }

        rig.process (wide);
        rig.process (mono);
        rig.process (empty);
        EXPECT_EQ (allocations.count(), 0u) << sampleRate << " Hz";

        EXPECT_TRUE (SignalTools::allFinite (wide) && SignalTools::allFinite (mono)) << sampleRate << " Hz";
        for (int i : { 0, 100, 255 })
            EXPECT_EQ (wide.getSample (2, i), std::sin (0.05f * (float) i) * 4.0f) << sampleRate << " Hz";
    }
}
