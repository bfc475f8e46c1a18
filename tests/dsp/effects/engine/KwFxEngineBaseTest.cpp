#include "dsp/effects/engine/KwFxEngineBase.h"

#include <gtest/gtest.h>

namespace
{
// Counts how many steps a ramp takes from 0 to 1.
int rampLength (juce::SmoothedValue<float>& ramp)
{
    ramp.setCurrentAndTargetValue (0.0f);
    ramp.setTargetValue (1.0f);

    int steps = 0;
    while (ramp.isSmoothing() && steps < 100000)
    {
        ramp.getNextValue();
        ++steps;
    }
    return steps;
}

struct TestUnit : KwFxEngineBase
{
    TestUnit() : KwFxEngineBase (7, nullptr, nullptr, nullptr) {}

    void prepare (const juce::dsp::ProcessSpec& newSpec) override
    {
        KwFxEngineBase::prepare (newSpec);
        updateRampLengths();
        prepared = true;
    }

    using KwFxEngineBase::blockRamp;
    using KwFxEngineBase::dryRamp;
    using KwFxEngineBase::dryWetStage;
    using KwFxEngineBase::wetRamp;
};
} // namespace

TEST (KwFxEngineBase, RampLengthsFollowTheSampleRate)
{
    struct Case { double sampleRate; int switching; int block; };
    const Case cases[] { { 44100.0, 352, 512 }, { 48000.0, 384, 512 }, { 96000.0, 768, 512 }, { 4000.0, 32, 256 } };

    for (const auto& c : cases)
    {
        TestUnit unit;
        EXPECT_FALSE (unit.isPrepared());
        unit.prepare ({ c.sampleRate, 512, 2 });
        EXPECT_TRUE (unit.isPrepared());
        EXPECT_EQ (unit.getUnitType(), 7);
        EXPECT_EQ (rampLength (unit.dryRamp), c.switching) << c.sampleRate;
        EXPECT_EQ (rampLength (unit.wetRamp), c.switching) << c.sampleRate;
        EXPECT_EQ (rampLength (unit.blockRamp), c.block) << c.sampleRate;
    }
}

TEST (KwFxEngineBase, ResetSnapsTheSwitchingRampsAndKeepsTheirLength)
{
    TestUnit unit;
    unit.prepare ({ 96000.0, 512, 2 });
    unit.dryRamp.setTargetValue (1.0f);
    unit.wetRamp.setTargetValue (0.5f);
    unit.reset();

    EXPECT_FALSE (unit.dryRamp.isSmoothing());
    EXPECT_FLOAT_EQ (unit.dryRamp.getCurrentValue(), 1.0f);
    EXPECT_FLOAT_EQ (unit.wetRamp.getCurrentValue(), 0.5f);
    EXPECT_EQ (rampLength (unit.dryRamp), 768);
}

TEST (KwFxEngineBase, OwnDryWetStageMixesWithTheSquareRootRule)
{
    TestUnit unit;
    unit.dryWetStage.setWetMixProportion (0.5f);
    EXPECT_FLOAT_EQ (unit.dryWetStage.getDryGainTarget(), std::sqrt (0.5f));
    EXPECT_FLOAT_EQ (unit.dryWetStage.getWetGainTarget(), std::sqrt (0.5f));
    EXPECT_EQ (unit.getLatencySamples(), 0);
}
