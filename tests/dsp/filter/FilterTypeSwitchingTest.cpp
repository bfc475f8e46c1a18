/*
 * Runs one engine handler through a series of filter types while a sine keeps playing, and checks
 * after each switch which engine is in place, its latency, its output and its allocations. The
 * handler reads the new type from the shared filterData, so a switch consists of writing
 * filterType and running one block.
 */
#include "dsp/filter/Filter_EngineHandler.h"
#include "dsp/filter/Filter_FormantEngine.h"
#include "dsp/filter/Filter_ResonatorEngine.h"
#include "dsp/filter/Filter_XoverEngine.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

TEST (FilterTypeSwitching, CrossoverFormantAndResonatorSwitchInAndOutWhileAudioRuns)
{
    EngineRig rig (48000.0, 256);
    Filter_EngineHandler unit (&rig.filterData, &rig.modData, &rig.fxData, &rig.gateData);
    rig.filterData.mix.base = 1.0f;
    rig.filterData.xover.bands[1].haas.base = 1.0f;   // a band delay gliding through the switches
    rig.filterData.formant.lfoOn = true;
    rig.filterData.resonator.inFilterOn = true;
    rig.connect (unit);
    rig.runSine (unit, 440.0, 4);
    const int svfLatency = unit.getLatencySamples();

    const auto isExpectedEngine = [&unit] (int type)
    {
        const auto* engine = unit.getEngine();
        switch (type)
        {
            case 3:  return dynamic_cast<const Filter_XoverEngine*> (engine) != nullptr;
            case 4:  return dynamic_cast<const Filter_FormantEngine*> (engine) != nullptr;
            case 5:  return dynamic_cast<const Filter_ResonatorEngine*> (engine) != nullptr;
            default: return engine != nullptr && unit.getEngineType() == type;
        }
    };

    // This order enters each of 3, 4 and 5 from both of the other two, and 3 and 4 also from 0.
    for (int type : { 3, 4, 5, 0, 3, 5, 4, 0, 4, 3, 5, 3 })
    {
        rig.filterData.filterType = type;
        rig.runSine (unit, 440.0); // the switch itself builds the engine
        EXPECT_TRUE (isExpectedEngine (type)) << type;
        EXPECT_EQ (unit.getLatencySamples(), type == 0 ? svfLatency : 0) << type;
        EXPECT_TRUE (SignalTools::allFinite (rig.output)) << type;

        // Counting starts after the switching block because building an engine may allocate; the
        // twelve blocks that follow must not.
        AllocationCounter allocations;
        rig.runSine (unit, 440.0, 12);
        EXPECT_EQ (allocations.count(), 0u) << type;
        EXPECT_TRUE (SignalTools::allFinite (rig.output)) << type;
        EXPECT_GT (SignalTools::rms (rig.output, 0), 0.01f) << type; // faded in and sounding
    }
}
