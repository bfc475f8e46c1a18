#pragma once

#include "core/KWCorvelAudioProcessor.h"
#include "tests/support/GoldenFiles.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TestArtefacts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

// The rig of the golden tests: states loaded from files written down by the build before the
// settings' definitions moved into tables, rendered and compared with GoldenFiles. The including
// file defines KW_TEST_DATA_DIR.
namespace GoldenRig
{
using GoldenFiles::describe;

inline void expectSameAsGolden (const juce::String& name, const juce::String& made)
{
    GoldenFiles::expectSameText (name, made);
}

inline juce::MemoryBlock loadChunk (const juce::String& name)
{
    juce::MemoryBlock chunk;
    juce::File (KW_TEST_DATA_DIR).getChildFile (name).loadFileAsData (chunk);
    return chunk;
}

/** A prepared processor at 48 kHz, playing at 120 BPM, with a state loaded. */
struct LoadedProcessor
{
    explicit LoadedProcessor (const juce::MemoryBlock& chunk)
    {
        processor.setRateAndBufferSizeDetails (48000.0, blockSize);
        processor.prepareToPlay (48000.0, blockSize);
        processor.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
        MessagePump::deliverPending();
        // Settle the load's notices as the processor's message thread does a second later
        // (timer 1 starts the notice timers, timer 2 sends the rack-layout notice), so an
        // editor opened next gets the same notices however long the machine takes to open it.
        processor.timerCallback (1);
        processor.timerCallback (2);
        MessagePump::deliverPending();
    }

    /** Blocks of a sine sweep and seeded noise on the main input, another sine on the side
        chain; the outputs one after the other, channel by channel within each block, each
        block's followed by the modulation bus's channels when asked. */
    std::vector<float> render (int numBlocks, bool withModulationBus = false)
    {
        juce::AudioBuffer<float> buffer (juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()),
                                         blockSize);
        juce::MidiBuffer midi;
        juce::Random noise (0x5eed);
        std::vector<float> out;
        double phase = 0.0, sidePhase = 0.0;
        int64_t sample = 0;

        for (int block = 0; block < numBlocks; ++block)
        {
            juce::AudioPlayHead::PositionInfo info;
            info.setIsPlaying (true);
            info.setBpm (120.0);
            info.setTimeInSamples (sample);
            info.setPpqPosition (static_cast<double> (sample) / 48000.0 * 2.0);
            playHead.info = info;

            for (int i = 0; i < blockSize; ++i)
            {
                const double t = static_cast<double> (sample + i) / 48000.0;
                phase += juce::MathConstants<double>::twoPi * (60.0 + 4000.0 * t) / 48000.0;
                sidePhase += juce::MathConstants<double>::twoPi * 3.0 / 48000.0;
                const float n = noise.nextFloat() * 0.2f - 0.1f;
                buffer.setSample (0, i, 0.5f * static_cast<float> (std::sin (phase)) + n);
                buffer.setSample (1, i, 0.4f * static_cast<float> (std::cos (phase)) - n);
                for (int c = 2; c < buffer.getNumChannels(); ++c)
                    buffer.setSample (c, i, 0.8f * static_cast<float> (std::sin (sidePhase)));
            }

            processor.processBlock (buffer, midi);
            sample += blockSize;

            for (int c = 0; c < processor.getTotalNumOutputChannels(); ++c)
                out.insert (out.end(), buffer.getReadPointer (c), buffer.getReadPointer (c) + blockSize);

            if (withModulationBus)
            {
                const auto bus = processor.getModulationBus();
                for (size_t c = 0; c < bus.getNumChannels(); ++c)
                    out.insert (out.end(), bus.getChannelPointer (c), bus.getChannelPointer (c) + blockSize);
            }
        }
        return out;
    }

    struct PlayHead : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override { return info; }
        PositionInfo info;
    };

    static constexpr int blockSize = 256;
    KWCorvelAudioProcessor processor;
    PlayHead playHead;
    bool attached = (processor.setPlayHead (&playHead), true);
};

/** Compares a render that must carry sound with a golden file of floats, to within the rounding
    GoldenFiles::expectSameRender allows; a difference writes this build's render to the artefacts. */
inline void expectSameRender (const juce::String& name, const std::vector<float>& made)
{
    double energy = 0.0;
    for (float s : made)
        energy += static_cast<double> (s) * s;
    EXPECT_GT (energy / static_cast<double> (made.size()), 1.0e-4) << name << ": the render must carry sound";
    GoldenFiles::expectSameRender (name, made);
}

/** The chunk a processor saves. */
inline juce::MemoryBlock savedChunk (KWCorvelAudioProcessor& processor)
{
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    return saved;
}
} // namespace GoldenRig
