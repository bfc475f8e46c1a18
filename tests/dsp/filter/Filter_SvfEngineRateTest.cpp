#include "dsp/filter/Filter_SvfEngine.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
float levelDecibels (EngineRig& rig, Filter_SvfEngine& engine, double frequency, int blocks = 40)
{
    rig.runSine (engine, frequency, blocks);
    return SignalTools::decibels (SignalTools::rms (rig.output, 0) / (0.5f / std::sqrt (2.0f)));
}
} // namespace

// The engine keeps its filter's coefficients while the settings stay; a new rate (here one
// whose cutoff map tops out higher) must still set them afresh from that rate's map.
TEST (Filter_SvfEngine, PreparedAgainAtAnotherRateItsCutoffFollowsTheNewRate)
{
    constexpr double frequency = 4000.0;
    constexpr float cutoff = 0.7f;

    EngineRig fresh (48000.0);
    fresh.filterData.svf.cutoff.base = cutoff;
    fresh.filterData.svf.smooth.base = 0.0f;
    Filter_SvfEngine freshEngine (&fresh.filterData, &fresh.modData, &fresh.fxData, &fresh.gateData);
    freshEngine.setModulationBus (fresh.busView());
    freshEngine.prepare (fresh.spec);

    EngineRig moved (32000.0);
    moved.filterData.svf.cutoff.base = cutoff;
    moved.filterData.svf.smooth.base = 0.0f; // the fastest smoothing: at this rate it lands on the setting
    Filter_SvfEngine movedEngine (&moved.filterData, &moved.modData, &moved.fxData, &moved.gateData);
    movedEngine.setModulationBus (moved.busView());
    movedEngine.prepare (moved.spec);
    levelDecibels (moved, movedEngine, frequency, 400); // long enough for the cutoff to land

    moved.spec.sampleRate = 48000.0;
    movedEngine.prepare (moved.spec);

    const float expected = levelDecibels (fresh, freshEngine, frequency);
    ASSERT_LT (expected, -1.0f); // the sine lies above the cutoff
    EXPECT_NEAR (levelDecibels (moved, movedEngine, frequency), expected, 0.1f);
}
