#include "dsp/effects/rack/KwCorvel_FxEngineHandler.h"
#include "dsp/effects/mainfilter/Filter_EngineHandler.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
struct RackRig : EngineRig
{
    RackRig() : host (&filterData, &modData, &fxData, &gateData, nullptr)
    {
        filterData.mix.base = 1.0f;
        host.setModulationBus (busView());
        host.prepare (spec);
    }

    void setChain (const juce::String& chain) { fxTree.setProperty ("F_Z0_b0", chain, nullptr); }
    void run (double frequency, int blocks = 1) { runSine (host, frequency, blocks); }

    std::vector<int> unitTypes() const
    {
        std::vector<int> types;
        for (int i = 0; i < host.getNumUnits(); ++i)
            types.push_back (host.getUnit (i)->getUnitType());
        return types;
    }

    KwCorvel_FxEngineHandler host;
};

bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (channel, i) != b.getSample (channel, i))
                return false;
    return true;
}
} // namespace

TEST (KwCorvel_FxEngineHandler, ChainOrderDecidesTheUnits)
{
    // Every effect type, the main filter last: in this edition only the main filter is built.
    juce::String everyType ("FX:");
    for (int type = 1; type < KwCorvel_FxEngineHandler::numEffectTypes; ++type)
        everyType << juce::String (type + 1) << "1 ";
    everyType << "11";

    struct Case { juce::String chain; std::vector<int> types; };
    const Case cases[] {
        { "FX:10", { 0 } },
        { "FX:61 10", { 0 } },       // type 5 has no unit in this edition
        { "FX:0 10 9991 -20", { 0 } }, // undecodable and unknown types take no place
        { "FX:21", {} },
        { "FX:", {} },
        { "FX:11", { 0 } },
        { everyType, { 0 } },
    };

    RackRig rig;
    for (const auto& c : cases)
    {
        rig.setChain (c.chain);
        rig.run (1000.0);
        EXPECT_EQ (rig.unitTypes(), c.types) << c.chain;
        EXPECT_TRUE (SignalTools::allFinite (rig.output)) << c.chain;
    }
}

TEST (KwCorvel_FxEngineHandler, LatencySumIsKnownWhenTheChainIsDecodedAndFollowsOnlyUnits)
{
    RackRig rig;
    EXPECT_EQ (rig.host.latencySum.load(), 0);

    // The unit is built and prepared where the chain is decoded: no block needed.
    rig.setChain ("FX:10");
    const int filterLatency = rig.host.getUnit (0)->getLatencySamples();
    EXPECT_GT (filterLatency, 0);
    EXPECT_EQ (rig.host.latencySum.load(), filterLatency);
    EXPECT_TRUE (rig.host.latencyChanged.exchange (false));

    for (int type : { 4, 1, 5, 0 }) // engines with and without their own latency
    {
        rig.filterData.filterType = type;
        rig.run (1000.0);
        EXPECT_EQ (rig.host.latencySum.load(), filterLatency) << type;
        EXPECT_FALSE (rig.host.latencyChanged.load()) << type;
    }

    rig.setChain ("FX:");
    EXPECT_EQ (rig.host.latencySum.load(), 0);
    EXPECT_TRUE (rig.host.latencyChanged.exchange (false));
}

TEST (KwCorvel_FxEngineHandler, ChainWithoutTheFilterPassesAudioUnchanged)
{
    RackRig rig;
    rig.setChain ("FX:10");
    rig.run (1000.0, 4);
    rig.setChain ("FX:21");
    rig.run (1000.0, 2);
    EXPECT_EQ (rig.host.getNumUnits(), 0);
    EXPECT_TRUE (sameSamples (rig.output, rig.input));
}

TEST (KwCorvel_FxEngineHandler, UnchangedChainRebuildsNothing)
{
    RackRig rig;
    rig.setChain ("FX:10");
    rig.run (1000.0, 3);
    const auto* filterUnit = rig.host.getUnit (0);

    rig.setChain ("FX:11"); // the same order, only the unit's minimised flag differs

    AllocationCounter counter;
    rig.run (1000.0, 3);
    EXPECT_EQ (counter.count(), 0u);
    EXPECT_EQ (rig.host.getUnit (0), filterUnit);
}

TEST (KwCorvel_FxEngineHandler, RackPowerFadesToTheDryInputWhileUnitsRun)
{
    RackRig rig;
    rig.filterData.svf.cutoff.base = 0.0f; // the filter silences 10 kHz
    rig.setChain ("FX:10");
    rig.run (10000.0, 10);
    EXPECT_LT (SignalTools::rms (rig.output, 0), 1.0e-3f);

    rig.fxTree.setProperty ("F_Z0_a0", 0.0, nullptr);
    rig.run (10000.0);
    EXPECT_LT (std::abs (rig.output.getSample (0, 10)), 0.02f);           // the framework mixer's ramp
    EXPECT_GT (SignalTools::rms (rig.output, 0, 384), 0.05f);

    // Past the 0.05 s ramp: the input, delayed by the rack's latency as the units' output is.
    rig.run (10000.0, 5);
    const int latency = rig.host.latencySum;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = latency; i < rig.output.getNumSamples(); ++i)
            ASSERT_EQ (rig.output.getSample (channel, i), rig.input.getSample (channel, i - latency)) << i;

    // The unit kept running: it follows settings while the rack is off.
    rig.filterData.filterType = 1;
    rig.run (10000.0);
    const auto* unit = dynamic_cast<const Filter_EngineHandler*> (rig.host.getUnit (0));
    ASSERT_NE (unit, nullptr);
    EXPECT_EQ (unit->getEngineType(), 1);
}

TEST (KwCorvel_FxEngineHandler, ResetClearsTheModulationBus)
{
    RackRig rig;
    rig.setChain ("FX:10");
    rig.run (1000.0);
    rig.bus.setSample (55, 100, 0.7f);

    rig.host.reset();
    EXPECT_EQ (rig.bus.getMagnitude (0, 512), 0.0f);
}
