#include "tests/dsp/modulation/FullModRack.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ProcessorFixture.h"

#include <array>
#include <cmath>

namespace
{
using FullModRackTest = ProcessorFixture;

/** A tone with a little noise on the main input and a pulsing tone on the side chain, so
    both kinds of envelope follower have something to follow. */
void fillInput (juce::AudioBuffer<float>& buffer, juce::Random& random, double& phase, double sampleRate)
{
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto tone = static_cast<float> (std::sin (phase));
        const auto pulse = static_cast<float> (std::sin (phase * 0.0031) > 0.0 ? 0.7 : 0.05);
        phase += juce::MathConstants<double>::twoPi * 220.0 / sampleRate;

        buffer.setSample (0, i, 0.5f * tone + 0.05f * (random.nextFloat() - 0.5f));
        buffer.setSample (1, i, 0.4f * tone);
        buffer.setSample (2, i, pulse * static_cast<float> (std::sin (phase * 3.0)));
    }
}
} // namespace

TEST_F (FullModRackTest, EveryUnitRunsAtOnceStaysFiniteAndAllocatesNothing)
{
    constexpr int numChannels = ModChannelLayout::numUnitIndexes;
    const auto numUnits = static_cast<int> (FullModRack::unitIndexes().size());
    ASSERT_EQ (numUnits, 42);
    FullModRack::configure (*processor);

    for (double rate : { 44100.0, 48000.0 })
    {
        prepare (rate, 512);
        playHead.setPlaying (true, 0.0, 137.0);
        playHead.setLoop (0.0, 4.0);

        // Blocks of several lengths up to the prepared one, each its own buffer, made before
        // any block is counted.
        const int lengths[] { 512, 64, 1, 300, 512, 17 };
        std::vector<juce::AudioBuffer<float>> buffers;
        for (int n : lengths)
            buffers.emplace_back (3, n);

        juce::Random random (static_cast<juce::int64> (rate));
        double tonePhase = 0.0;
        fillInput (buffers[0], random, tonePhase, rate);
        processBlock (buffers[0]);   // the engines were built where the chain was decoded
        ASSERT_EQ (processor->getMainEngine().getModHost().getNumEngines(), numUnits) << rate;

        const auto bus = processor->getModulationBus();
        std::array<bool, numChannels> reached {};

        // Several passes of the host loop, each wrap resetting the control sequencer.
        for (int block = 0; block < 1200; ++block)
        {
            auto& buffer = buffers[static_cast<size_t> (block) % buffers.size()];
            const int n = buffer.getNumSamples();
            fillInput (buffer, random, tonePhase, rate);

            {
                AllocationCounter allocations;
                processBlock (buffer);
                ASSERT_EQ (allocations.count(), 0u) << rate << " Hz, block " << block;
            }

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < n; ++i)
                    ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i)))
                        << rate << " Hz, block " << block << ", output " << channel << ", sample " << i;

            for (int channel = 0; channel < numChannels; ++channel)
            {
                // An envelope follower's output passes 1 when its input gain lifts the input.
                const bool envelope = ModChannelLayout::kindOf (channel) == ModUnitKind::envelopeFollower;
                const float limit = envelope ? 100.0f : 1.0f;

                for (int i = 0; i < n; ++i)
                {
                    const float value = bus.getSample (channel, i);
                    ASSERT_TRUE (std::isfinite (value) && std::abs (value) <= limit)
                        << rate << " Hz, block " << block << ", bus channel " << channel << ", sample " << i << ": " << value;
                    reached[static_cast<size_t> (channel)] |= value != 0.0f;
                }
            }
        }

        // Every channel carried its unit's output at some time: no unit stood idle.
        for (int channel = 0; channel < numChannels; ++channel)
            EXPECT_TRUE (reached[static_cast<size_t> (channel)]) << rate << " Hz, bus channel " << channel;
    }
}
