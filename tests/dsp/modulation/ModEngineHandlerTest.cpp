#include "dsp/modulation/KwLfoEngine.h"
#include "dsp/modulation/ModChannelLayout.h"
#include "tests/dsp/modulation/ModRackRig.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
std::vector<int> engineUnits (const KwCorvel_ModEngineHandler& host)
{
    std::vector<int> units;
    for (int i = 0; i < host.getNumEngines(); ++i)
        units.push_back (host.getEngine (i)->getUnitIndex());
    return units;
}

void fillChannels (juce::AudioBuffer<float>& bus)
{
    for (int c = 0; c < bus.getNumChannels(); ++c)
        juce::FloatVectorOperations::fill (bus.getWritePointer (c), 0.01f * (float) (c + 1), bus.getNumSamples());
}
} // namespace

TEST (ModChannelLayout, UnitIndexesMapToKindsInstancesAndChannels)
{
    struct Row
    {
        int unit;
        ModUnitKind kind;
        int instance;
        int firstChannel;
        int numChannels;
    };

    const Row rows[] {
        { 0, ModUnitKind::lfo, 0, 0, 1 },            { 7, ModUnitKind::lfo, 7, 7, 1 },
        { 8, ModUnitKind::random, 0, 8, 1 },         { 15, ModUnitKind::envelopeFollower, 3, 15, 1 },
        { 17, ModUnitKind::xyPad, 1, 18, 2 },        { 20, ModUnitKind::none, -1, 0, 0 },
        { 24, ModUnitKind::stepSequencer, 0, 24, 1 }, { 31, ModUnitKind::shaper, 3, 31, 1 },
        { 35, ModUnitKind::twodLfo, 3, 38, 2 },      { 39, ModUnitKind::none, -1, 0, 0 },
        { 41, ModUnitKind::macro, 1, 44, 4 },        { 42, ModUnitKind::none, -1, 0, 0 },
        { 48, ModUnitKind::gateSequencer, 0, 48, 1 }, { 55, ModUnitKind::math, 3, 55, 1 },
        { -1, ModUnitKind::none, -1, 0, 0 },         { 56, ModUnitKind::none, -1, 0, 0 },
    };

    for (const auto& row : rows)
    {
        EXPECT_EQ (ModChannelLayout::kindOf (row.unit), row.kind) << row.unit;
        EXPECT_EQ (ModChannelLayout::instanceOf (row.unit), row.instance) << row.unit;
        EXPECT_EQ (ModChannelLayout::firstChannelOf (row.unit), row.firstChannel) << row.unit;
        EXPECT_EQ (ModChannelLayout::numChannelsOf (row.unit), row.numChannels) << row.unit;
    }
}

TEST (KwCorvel_ModEngineHandler, EnginesFollowTheRackOrderAndSurviveAReorder)
{
    ModRackRig rig;

    // 17 is an XY pad; 20 names no unit and takes no place.
    rig.setRack ({ 3, 17, 0, 20, 5 });
    rig.run (256);
    ASSERT_EQ (engineUnits (rig.host), (std::vector<int> { 3, 17, 0, 5 }));
    auto* lfo3 = rig.host.findEngine (3);
    auto* lfo0 = rig.host.findEngine (0);
    auto* lfo5 = rig.host.findEngine (5);
    EXPECT_NE (dynamic_cast<KwLfoEngine*> (lfo3), nullptr);
    EXPECT_EQ (lfo3->getInstance(), 3);

    rig.runBlocks (10, 256);
    const float phaseBefore = dynamic_cast<KwLfoEngine*> (lfo0)->getPhaseRamp().phase;

    // Moving unit 0 to the front and unit 3 to the back reorders the same objects, and
    // their state (the phase) goes on from where it was.
    rig.setRack ({ 0, 5, 3 });
    {
        AllocationCounter allocations;
        rig.run (256);
        EXPECT_EQ (allocations.count(), 0u);
    }
    EXPECT_EQ (engineUnits (rig.host), (std::vector<int> { 0, 5, 3 }));
    EXPECT_EQ (rig.host.findEngine (0), lfo0);
    EXPECT_EQ (rig.host.findEngine (5), lfo5);
    EXPECT_EQ (rig.host.findEngine (3), lfo3);
    EXPECT_GT (dynamic_cast<KwLfoEngine*> (lfo0)->getPhaseRamp().phase, phaseBefore);

    // A new unit is appended in its place; removed units go.
    rig.setRack ({ 6, 5 });
    rig.run (256);
    EXPECT_EQ (engineUnits (rig.host), (std::vector<int> { 6, 5 }));
    EXPECT_EQ (rig.host.findEngine (5), lfo5);

    rig.setRack ({});
    rig.run (256);
    EXPECT_EQ (rig.host.getNumEngines(), 0);
}

TEST (KwCorvel_ModEngineHandler, UnitIndexesWithoutAnEngineCreateNothing)
{
    ModRackRig rig;
    for (int unit : { -1, 20, 36, 47, 56, 1000 })
        rig.host.createEngine (unit);
    EXPECT_EQ (rig.host.getNumEngines(), 0);

    rig.host.createEngine (7);
    ASSERT_EQ (rig.host.getNumEngines(), 1);
    EXPECT_EQ (rig.host.findEngine (7), rig.host.getEngine (0));
    EXPECT_EQ (rig.host.getEngine (1), nullptr);
    EXPECT_EQ (rig.host.getEngine (-1), nullptr);
}

TEST (KwCorvel_ModEngineHandler, EnginesCreatedLaterArePreparedWithTheLastSpec)
{
    ModRackRig rig (96000.0, 128);
    rig.setRack ({ 2 });
    rig.run (128);

    auto* lfo = dynamic_cast<KwLfoEngine*> (rig.host.findEngine (2));
    ASSERT_NE (lfo, nullptr);
    EXPECT_EQ (lfo->getPhaseRamp().sampleRate, 96000.0f);

    // A new bus reaches the engines that exist.
    juce::AudioBuffer<float> otherBus (56, 128);
    otherBus.clear();
    rig.host.setModulationBus (juce::dsp::AudioBlock<float> (otherBus));
    rig.run (128);
    EXPECT_GT (otherBus.getReadPointer (2)[127], 0.0f);
}

TEST (KwCorvel_ModEngineHandler, RackPowerOffZeroesEveryChannelAndResumesTheEngines)
{
    ModRackRig rig;
    rig.setRack ({ 0, 1 });
    rig.runBlocks (4, 512);
    auto* lfo = dynamic_cast<KwLfoEngine*> (rig.host.findEngine (0));
    const double phase = lfo->getPhaseRamp().phase;
    const float level = lfo->getLevelRamp().getCurrentValue();

    fillChannels (rig.bus);
    rig.modData.setRackParameter ("M_Z0_a0", 0.0f);
    rig.run (100);

    for (int c = 0; c < 56; ++c)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (rig.channel (c)[i], 0.0f) << c << " " << i;

    // Nothing ran: the engines' state waits where it was.
    EXPECT_EQ (lfo->getPhaseRamp().phase, phase);
    EXPECT_EQ (lfo->getLevelRamp().getCurrentValue(), level);

    rig.modData.setRackParameter ("M_Z0_a0", 1.0f);
    rig.run (100);
    EXPECT_GT (rig.channel (0)[99], 0.0f);
    EXPECT_GT (lfo->getPhaseRamp().phase, phase);
}

TEST (KwCorvel_ModEngineHandler, ChannelsWithoutAWriterHoldTheirLastValue)
{
    ModRackRig rig;
    rig.setRack ({ 0, 4 });
    rig.set ("M_A4_k0", 1.0f);    // fast, so its value changes within a block
    rig.runBlocks (3, 512);

    // The previous block was as long as the view: each channel is held at sample L - 2.
    const float held4 = rig.channel (4)[510];
    const float unwritten = rig.channel (9)[510];
    rig.setRack ({ 0 });
    rig.runBlocks (3, 300);

    for (int i = 0; i < 512; ++i)
    {
        ASSERT_EQ (rig.channel (4)[i], held4) << i;
        ASSERT_EQ (rig.channel (9)[i], unwritten) << i;
    }

    // A shorter previous block is held at its own last sample.
    rig.setRack ({ 0, 4 });
    rig.run (200);
    const float shortHeld = rig.channel (4)[199];
    rig.setRack ({ 0 });
    rig.run (64);
    EXPECT_EQ (rig.channel (4)[0], shortHeld);
    EXPECT_EQ (rig.channel (4)[511], shortHeld);
}

TEST (KwCorvel_ModEngineHandler, HoldIsSkippedAfterAResetAndBeforeALoopWrap)
{
    ModRackRig rig;
    rig.setRack ({ 4 });
    rig.set ("M_A4_k0", 1.0f);
    rig.runBlocks (3, 512);
    rig.setRack ({});

    // The main engine clears previousBlockLength near a loop end: the channel keeps the
    // samples the previous block left, unheld.
    std::vector<float> before (rig.channel (4), rig.channel (4) + 512);
    rig.modData.previousBlockLength = 0;
    rig.run (512);
    EXPECT_EQ (std::vector<float> (rig.channel (4), rig.channel (4) + 512), before);
    EXPECT_EQ (rig.modData.previousBlockLength, 512);

    // The next block holds what it left: the whole channel at its sample L - 2.
    rig.run (512);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (rig.channel (4)[i], before[510]) << i;

    // After a reset (which, in the engine, also clears the bus) nothing is held either.
    rig.host.reset();
    EXPECT_EQ (rig.modData.previousBlockLength, 0);
    rig.bus.clear();
    rig.run (512);
    EXPECT_EQ (rig.channel (4)[0], 0.0f);
}

TEST (KwCorvel_ModEngineHandler, HoldOfAOneSampleViewReadsItsOnlySample)
{
    // A maximum block of one sample has no sample L - 2: the hold reads sample 0, so every
    // channel keeps its own value.
    ModRackRig rig (48000.0, 1);
    fillChannels (rig.bus);
    rig.setRack ({ 1 });

    for (int block = 0; block < 50; ++block)
        rig.run (1);

    for (int c = 0; c < 56; ++c)
        EXPECT_EQ (rig.channel (c)[0], c == 1 ? rig.channel (1)[0] : 0.01f * (float) (c + 1)) << c;

    EXPECT_TRUE (std::isfinite (rig.channel (1)[0]));
}

TEST (KwCorvel_ModEngineHandler, PolarityFollowsTheBipolarFlagAtTheNextBlock)
{
    ModRackRig rig;
    rig.setRack ({ 0 });
    rig.run (64);
    EXPECT_FALSE (rig.modData.sourcePolarity[0]);

    rig.set ("M_A0_c0", 1.0f);
    EXPECT_FALSE (rig.modData.sourcePolarity[0]);
    rig.run (64);
    EXPECT_TRUE (rig.modData.sourcePolarity[0]);
    EXPECT_TRUE (isSourceBipolar (rig.modData, 1));

    // Also with the rack switched off.
    rig.modData.setRackParameter ("M_Z0_a0", 0.0f);
    rig.set ("M_A0_c0", 0.0f);
    rig.run (64);
    EXPECT_FALSE (rig.modData.sourcePolarity[0]);
}

TEST (KwCorvel_ModEngineHandler, EnginesAreBuiltWhereTheOrderIsDecodedAndProcessNeverAllocates)
{
    ModRackRig rig (44100.0, 256);
    {
        AllocationCounter allocations;
        rig.setRack ({ 0, 1, 2, 3, 4, 5, 6, 7 });
        EXPECT_GT (allocations.count(), 0u);    // eight engines built, before any block
    }
    EXPECT_EQ (rig.host.getNumEngines(), 8);
    rig.set ("M_A1_h0", 1.0f);
    rig.set ("M_A2_n0", 0.4f);
    rig.set ("M_A3_f0", 1.0f);
    rig.set ("M_A4_k1", 1.0f);    // LFO 4's rate modulated by LFO 0
    rig.set ("M_A4_k2", 0.5f);
    rig.play (0.0, 128.0f);

    AllocationCounter allocations;
    for (int block = 0; block < 200; ++block)
        rig.run (block % 7 == 0 ? 1 : 256);
    EXPECT_EQ (allocations.count(), 0u);
}

TEST (KwCorvel_ModEngineHandler, EnginesThatLeaveAreFreedOnlyAfterTheAudioThreadLetGo)
{
    ModRackRig rig;
    rig.setRack ({ 0, 8, 16 });
    rig.run (64);
    EXPECT_EQ (rig.host.releaseRetiredEngines(), 0);

    // Units 8 and 16 leave: their engines wait until a block has taken the new list.
    rig.setRack ({ 0 });
    EXPECT_EQ (rig.host.getNumEngines(), 1);
    EXPECT_EQ (rig.host.releaseRetiredEngines(), 2);
    rig.run (64);
    EXPECT_EQ (rig.host.releaseRetiredEngines(), 0);

    // A unit that leaves and comes back before a block gets a fresh engine.
    auto* lfo0 = rig.host.findEngine (0);
    rig.setRack ({});
    rig.setRack ({ 0 });
    EXPECT_NE (rig.host.findEngine (0), lfo0);
    EXPECT_EQ (rig.host.releaseRetiredEngines(), 1);
    rig.run (64);
    EXPECT_EQ (rig.host.releaseRetiredEngines(), 0);
}
