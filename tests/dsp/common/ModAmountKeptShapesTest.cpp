#include "dsp/common/ModAmountCurves.h"

#include <gtest/gtest.h>

namespace
{
/** An 8-channel bus of one block where channel c holds (c + 1) * 0.11 throughout. */
struct KeptShapes : testing::Test
{
    KeptShapes() : storage (8, 512)
    {
        for (int c = 0; c < storage.getNumChannels(); ++c)
            juce::FloatVectorOperations::fill (storage.getWritePointer (c), static_cast<float> (c + 1) * 0.11f, 512);
    }

    juce::dsp::AudioBlock<float> bus() { return juce::dsp::AudioBlock<float> (storage); }

    /** The offset as a fresh lookup of both amounts gives it. */
    float lookedUp (const ModulatedParam& p, int curve)
    {
        return sumModulation (bus(), p.source1, curves->shapeAmount (p.amount1, curve), p.source2,
                              curves->shapeAmount (p.amount2, curve), 512, 128);
    }

    juce::AudioBuffer<float> storage;
    juce::SharedResourcePointer<ModAmountCurves> curves;
};
} // namespace

// Each step moves one amount or the curve after a read kept the shapes of the step before.
TEST_F (KeptShapes, ReadsAfterAnAmountOrTheCurveMovesMatchAFreshLookup)
{
    ModulatedParam param { 0.0f };
    param.setFromIdSuffix ("x1", 3.0f);
    param.setFromIdSuffix ("x3", 7.0f);

    struct Step { const char* id; float value; int curve; };
    const Step steps[] {
        { "x2", 0.5f, 0 },   { "x4", -0.25f, 0 }, { "x2", 0.5f, 1 },  // the curve alone moves
        { "x2", 0.75f, 1 },  { "x4", -0.3f, 6 },  { "x2", -0.75f, 6 }, // the sign alone moves
        { "x4", 0.3f, 2 },   { "x2", 0.0f, 2 },   { "x2", 0.9f, 3 },
    };

    for (const auto& s : steps)
    {
        float before = 0.0f;
        modulationOffset (*curves, before, bus(), param, 512, 128, 2, s.curve); // keeps the old amount's shape
        param.setFromIdSuffix (s.id, s.value);

        float offset = 99.0f;
        modulationOffset (*curves, offset, bus(), param, 512, 128, 2, s.curve);
        EXPECT_EQ (offset, lookedUp (param, s.curve)) << s.id << " = " << s.value << ", curve " << s.curve;

        modulationOffset (*curves, offset, bus(), param, 512, 128, 2, 1 - s.curve % 2);
        EXPECT_EQ (offset, lookedUp (param, 1 - s.curve % 2)) << s.id << " = " << s.value << " on the other curve";
    }
}

// The filter section's value reads through the same kept shapes, and a record reset by
// assignment (as the data handler does) must not keep the old record's shapes.
TEST_F (KeptShapes, AnAssignedRecordNeverReusesTheOldRecordsShapes)
{
    ModulatedParam param { 0.25f };
    param.setFromIdSuffix ("x1", 2.0f);
    param.setFromIdSuffix ("x2", 0.6f);
    param.setFromIdSuffix ("x3", 4.0f);
    param.setFromIdSuffix ("x4", 0.2f);
    const float first = modulatedValue (*curves, bus(), param, 512, -1.0f, 2.0f);
    EXPECT_EQ (first, param.base + lookedUp (param, 0));

    ModulatedParam other { 0.25f };
    other.setFromIdSuffix ("x1", 2.0f);
    other.setFromIdSuffix ("x2", -0.1f);
    other.setFromIdSuffix ("x3", 4.0f);
    other.setFromIdSuffix ("x4", 0.4f);
    param = other;
    EXPECT_EQ (modulatedValue (*curves, bus(), param, 512, -1.0f, 2.0f), param.base + lookedUp (param, 0));
}
