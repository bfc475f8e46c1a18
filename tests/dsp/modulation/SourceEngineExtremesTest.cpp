/*
 * Drives a rack holding an LFO and one unit of each listed kind with parameter values from tiny to
 * near the float limit, over noisy and sometimes broken input. unitKinds names the keys and
 * channels, setEverything writes the keys, and the test then runs blocks and scans the channels
 * for non-finite samples. Engine state carries over from value to value within a sample rate, so
 * what one extreme leaves behind meets the next.
 */
#include "tests/dsp/modulation/ModRackRig.h"
#include "tests/support/AllocationCounter.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
using Setter = void (ModDataHandler::*) (const juce::String&, float);

/** One unit kind: a unit of it, the prefixes of its records, the letters of its keys and
    the channels it writes. */
struct UnitKind
{
    const char* name;
    // Compared with 41 to pick the power key; the setRack list in the test repeats these numbers
    // and must change with them.
    int unit;
    Setter setter;
    std::vector<juce::String> prefixes;
    juce::String letters;
    std::vector<int> channels;
};

const std::vector<UnitKind>& unitKinds()
{
    static const std::vector<UnitKind> kinds {
        { "random", 9, &ModDataHandler::setRndParameter, { "M_B1_" }, "0acdhijklm", { 9 } },
        { "envelope follower", 14, &ModDataHandler::setEnvfParameter, { "M_C2_" }, "0acdefg", { 14 } },
        { "XY pad", 19, &ModDataHandler::setXyParameter, { "M_D3_" }, "0acd", { 22, 23 } },
        { "macro", 41, &ModDataHandler::setMacroParameter, { "M_H4_", "M_H5_", "M_H6_", "M_H7_" }, "0cdhefy",
          { 44, 45, 46, 47 } },
        { "math", 55, &ModDataHandler::setMathParameter, { "M_J3_" }, "0acdefghijkl", { 55 } },
    };
    return kinds;
}

/** Sets every key of the unit to the value; modulation slots read the random unit and the
    unit's own first channel with amounts of +-value. With power forced, the unit (or every
    macro control) stays on. */
void setEverything (ModDataHandler& model, const UnitKind& kind, float value, bool forcePower)
{
    for (const auto& prefix : kind.prefixes)
    {
        for (auto letter : kind.letters)
        {
            // Prefix, letter and digit make the key: "M_B1_", "a" and "0" give "M_B1_a0". Slot
            // sources count from one, so 10 reads channel 9 and the XY pad's 23 reads its channel
            // 22.
            const auto key = prefix + juce::String::charToString (letter);
            (model.*kind.setter) (key + "0", value);
            (model.*kind.setter) (key + "1", 10.0f);
            (model.*kind.setter) (key + "2", value);
            (model.*kind.setter) (key + "3", static_cast<float> (kind.channels.front() + 1));
            (model.*kind.setter) (key + "4", -value);
        }

        // Must follow the letter loop, which has just written the raw value to this same key.
        if (forcePower)
            (model.*kind.setter) (prefix + (kind.unit == 41 ? "c0" : "a0"), 1.0f);
    }
}

void fillNoise (juce::AudioBuffer<float>& buffer, juce::Random& random, float peak)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (c, i, peak * (2.0f * random.nextFloat() - 1.0f));
}
} // namespace

TEST (SourceEngineExtremes, EveryUnitStaysFiniteAndAllocatesNothing)
{
    const float values[] { -1.0e30f, -1.0f, 0.0f, 1.0e-7f, 0.5f, 1.0f, 7.0f, 1.0e30f, 3.0e38f };
    // None may exceed the 512 samples that the rig is prepared for and sideChain holds.
    const int blockSizes[] { 512, 1, 37, 300, 2 };

    for (double rate : { 44100.0, 48000.0 })
    {
        ModRackRig rig (rate, 512);
        juce::AudioBuffer<float> sideChain (1, 512);
        rig.gateData.sideChainBlock = juce::dsp::AudioBlock<float> (sideChain);
        rig.gateData.ctrlSeqPower = true;
        rig.play (3.7, 500.0f);

        rig.setRack ({ 0, 9, 14, 19, 41, 55 });   // an LFO, then one unit of each kind
        // Run outside the AllocationCounter, so building the engines is not counted.
        rig.run (512);                              // creates the engines

        juce::Random random (7);
        // Counts on through all values, and as 7 shares no factor with the five sizes, the garbage
        // moves among them: block 7 has 1 sample and gets 1.0e30 at sample 0, block 14 has 300 and
        // gets NaN at sample 150.
        int block = 0;

        for (bool forcePower : { true, false })
        {
            for (float value : values)
            {
                for (const auto& kind : unitKinds())
                    setEverything (rig.modData, kind, value, forcePower);

                GateCtrlSeqData::LaneStates lanes {};
                // The number runs from -50 to 549, so it can fall below zero or past the longest
                // block.
                for (auto& lane : lanes)
                    lane = { random.nextInt (600) - 50, random.nextBool() };
                rig.gateData.setLaneStates (lanes);

                for (int n : blockSizes)
                {
                    fillNoise (rig.audio, random, 20.0f);
                    fillNoise (sideChain, random, 20.0f);

                    // Now and then the host sends garbage.
                    if (++block % 7 == 0)
                        rig.audio.setSample (0, n / 2, block % 2 == 0 ? std::nanf ("") : 1.0e30f);

                    {
                        // Counts only the run: the setters' key strings are built before this
                        // scope opens.
                        AllocationCounter allocations;
                        rig.run (n);
                        ASSERT_EQ (allocations.count(), 0u) << rate << " value " << value << " block " << n;
                    }

                    for (const auto& kind : unitKinds())
                        for (int c : kind.channels)
                            for (int i = 0; i < n; ++i)
                                ASSERT_TRUE (std::isfinite (rig.channel (c)[i]))
                                    << kind.name << " at " << rate << ", value " << value << ", block " << n
                                    << ", sample " << i;
                }
            }
        }

        // Indices follow the digits in the prefixes, as 1 for "M_B1_"; read after the last block,
        // these show whether a non-finite value has stuck.
        const auto& model = rig.modData;
        for (float shown : { model.rndUnits[1].displayOutput.load(), model.rndUnits[1].displayPhase.load(),
                             model.envfUnits[2].displayEnvelope.load(), model.xyUnits[3].displayX.load(),
                             model.xyUnits[3].displayY.load() })
            EXPECT_TRUE (std::isfinite (shown)) << rate;
    }
}
