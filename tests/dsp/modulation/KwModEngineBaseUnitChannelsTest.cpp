#include "tests/dsp/modulation/FullModRack.h"
#include "tests/dsp/modulation/ModRackRig.h"

#include <gtest/gtest.h>

namespace
{
constexpr float marker = -7.0f; // no unit writes it: its values stay within -1..1

void mark (juce::AudioBuffer<float>& bus)
{
    for (int c = 0; c < bus.getNumChannels(); ++c)
        juce::FloatVectorOperations::fill (bus.getWritePointer (c), marker, bus.getNumSamples());
}

/** How many samples of the bus no longer hold the marker, and the last of them (-1: none). */
struct Written
{
    int count = 0, lastSample = -1;
};

Written written (const juce::AudioBuffer<float>& bus, int firstChannel, int numChannels)
{
    Written w;
    for (int c = firstChannel; c < juce::jmin (firstChannel + numChannels, bus.getNumChannels()); ++c)
        for (int i = 0; i < bus.getNumSamples(); ++i)
            if (bus.getReadPointer (c)[i] != marker)
            {
                ++w.count;
                w.lastSample = juce::jmax (w.lastSample, i);
            }
    return w;
}

void runEngine (KwModEngineBase& engine, juce::AudioBuffer<float>& audio, int n)
{
    auto block = juce::dsp::AudioBlock<float> (audio).getSubBlock (0, (size_t) n);
    engine.process (juce::dsp::ProcessContextReplacing<float> (block));
}
} // namespace

TEST (KwModEngineBaseUnitChannels, EachBlockWritesItsOwnLengthOnTheBusLastHandedOver)
{
    // Each unit finds its channels once for a length and a bus: a view kept past a new length
    // writes the old one's samples, and one kept past a new bus writes the old bus.
    ModRackRig rig;
    juce::String chain = "MOD:";
    for (int unit : FullModRack::unitIndexes())
        chain << " " << juce::String ((unit + 1) * 10);
    rig.modData.rackString = chain;
    rig.modData.parseRackString();
    rig.runBlocks (2, 512);

    juce::AudioBuffer<float> first (56, 512), shorter (56, 16), fewer (20, 512);

    for (int unit : FullModRack::unitIndexes())
    {
        auto* engine = rig.host.findEngine (unit);
        if (engine == nullptr)
            continue;

        const int from = engine->getFirstChannel(), count = engine->getNumChannels();
        SCOPED_TRACE (unit);
        engine->setModulationBus (juce::dsp::AudioBlock<float> (first));

        for (int n : { 64, 7, 1, 64, 33, 512 })
        {
            mark (first);
            runEngine (*engine, rig.audio, n);
            const auto w = written (first, from, count);
            EXPECT_GT (w.count, 0) << n;
            EXPECT_EQ (w.lastSample, n - 1) << n;
        }

        // A bus of 16 samples: a block of 64 writes its 16 and leaves the old bus alone.
        mark (first);
        mark (shorter);
        engine->setModulationBus (juce::dsp::AudioBlock<float> (shorter));
        runEngine (*engine, rig.audio, 64);
        EXPECT_EQ (written (first, 0, 56).count, 0);
        EXPECT_EQ (written (shorter, from, count).lastSample, 15);

        // A bus without all the unit's channels: it writes nothing at all.
        mark (shorter);
        mark (fewer);
        engine->setModulationBus (juce::dsp::AudioBlock<float> (fewer));
        runEngine (*engine, rig.audio, 64);
        EXPECT_EQ (written (shorter, 0, 56).count, 0);
        EXPECT_EQ (written (fewer, 0, 20).count, from + count <= 20 ? written (fewer, from, count).count : 0);
        if (from + count <= 20)
        {
            EXPECT_EQ (written (fewer, from, count).lastSample, 63);
        }
    }
}
