/*
 * Checks the curve tables that shape modulation amounts, the reads that turn bus samples into one
 * offset per block, and the rate and curve helpers beside them. An amount is shaped through a
 * table, scales the sample of its source, and the scaled sources are summed and clamped into the
 * offset. The bus tests share a fixture of ramps, so a read one channel or one sample off shows in
 * the result. Sources count from 1: source 3 reads channel 2, and 0 means none.
 */
#include "dsp/common/ModAmountCurves.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <cmath>

namespace
{
float t0 (float x) { return static_cast<float> (3.0 * std::pow (x, 2.3) - 2.0 * std::pow (x, 3.3)); }

/** A 56-channel bus of one block where channel c ramps from c * 0.01 by 0.001 per sample. */
struct BusFixture : testing::Test
{
    BusFixture() : storage (56, 512)
    {
        for (int c = 0; c < 56; ++c)
            for (int i = 0; i < 512; ++i)
                storage.setSample (c, i, static_cast<float> (c) * 0.01f + static_cast<float> (i) * 0.001f);
    }

    // The block refers to storage without copying it, so samples a test rewrites are what the next
    // read sees.
    juce::dsp::AudioBlock<float> bus() { return juce::dsp::AudioBlock<float> (storage); }
    float sample (int channel, int index) const { return storage.getSample (channel, index); }

    juce::AudioBuffer<float> storage;
    juce::SharedResourcePointer<ModAmountCurves> curves;
};
} // namespace

TEST (ModAmountCurves, TablesFollowTheirCurvesAndAreSharedWhileHeld)
{
    juce::SharedResourcePointer<ModAmountCurves> curves;
    struct Case { size_t table; float x; float expected; };
    const Case cases[] {
        { 0, 0.0f, 0.0f }, { 0, 1.0f, 1.0f }, { 0, 0.5f, t0 (0.5f) },
        { 1, 0.5f, 0.125f }, { 2, 1.0f, 1.0f }, { 3, 1.0f, 1.0f },
        { 4, 0.0f, 0.0f }, { 5, 1.0f, 1.0f }, { 5, 0.5f, 15.0f / 255.0f },
        { 0, 2.0f, 1.0f }, // inputs clamp to 0..1
    };

    for (const auto& c : cases)
        EXPECT_NEAR (curves->tables[c.table].processSample (c.x), c.expected, 2.0e-3f)
            << "table " << c.table << " at " << c.x;

    EXPECT_NEAR (curves->doubleTable.processSample (0.5), t0 (0.5f), 2.0e-3);

    // A count of exactly 2 needs every other holder gone by now; the fixture's pointer is released
    // with each of its tests.
    juce::SharedResourcePointer<ModAmountCurves> second;
    EXPECT_EQ (&curves.get(), &second.get());
    EXPECT_EQ (second.getReferenceCount(), 2);
}

TEST (ModAmountCurves, ShapeAmountKeepsTheSignAndFallsBackToTheFirstCurve)
{
    juce::SharedResourcePointer<ModAmountCurves> curves;
    const auto& t = curves->tables;

    EXPECT_EQ (curves->shapeAmount (0.0f, 0), 0.0f);
    EXPECT_FLOAT_EQ (curves->shapeAmount (-0.5f, 0), -t[0].processSample (0.5f));
    EXPECT_FLOAT_EQ (curves->shapeAmount (0.5f, 2), t[2].processSample (0.5f));
    // The curve number is not always the table's index: 6 picks table 5, while 4 and 5 themselves
    // fall back to table 0.
    EXPECT_FLOAT_EQ (curves->shapeAmount (0.5f, 6), t[5].processSample (0.5f));

    for (int unreachable : { 4, 5, 7, -1 })
        EXPECT_FLOAT_EQ (curves->shapeAmount (0.5f, unreachable), t[0].processSample (0.5f)) << unreachable;
}

TEST_F (BusFixture, SumModulationReadsOneSamplePerSlotAndClamps)
{
    struct Case { int source1; float amount1; int source2; float amount2; int n; int limit; float expected; };
    // The sample read is the smaller of limit and n - 1: channel 2 gives 0.02 + 0.128 = 0.148 at
    // limit 128, and 0.039 in the block of 20. Source 56 twice sums to 2 * (0.55 + 0.511) = 2.122
    // before the clamp.
    const Case cases[] {
        { 3, -0.5f, 0, 0.0f, 512, 128, -0.5f * sample (2, 128) },
        { 3, 1.0f, 0, 0.0f, 20, 128, sample (2, 19) },           // short block: its last sample
        { 3, 1.0f, 0, 0.0f, 512, 35, sample (2, 35) },
        { 3, 1.0f, 5, -1.0f, 512, 128, sample (2, 128) - sample (4, 128) },
        { 3, 1.0f, 0, 0.0f, 512, -1, sample (2, 511) },          // limit < 0: block maximum
        { 56, 1.0f, 56, 1.0f, 512, 511, maxModulationOffset },   // clamped
        { 0, 1.0f, 3, 0.0f, 512, 128, 0.0f },                    // no source / no amount
        { 57, 1.0f, -2, 1.0f, 512, 128, 0.0f },                  // outside the bus: ignored
        { 3, 1.0f, 0, 0.0f, 0, 128, 0.0f },                      // empty block reads nothing
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (sumModulation (bus(), c.source1, c.amount1, c.source2, c.amount2, c.n, c.limit), c.expected)
            << c.source1 << " " << c.source2 << " n " << c.n << " limit " << c.limit;
}

TEST_F (BusFixture, SumModulationMaximumIsSignedNotMagnitude)
{
    // The larger magnitude is the negative one, so a maximum taken by magnitude would not return
    // 0.2.
    for (int i = 0; i < 512; ++i)
        storage.setSample (0, i, -0.3f + 0.5f * static_cast<float> (i % 2)); // -0.3 and 0.2

    EXPECT_FLOAT_EQ (sumModulation (bus(), 1, 1.0f, 0, 0.0f, 512, -1), 0.2f);
}

TEST_F (BusFixture, ModulationOffsetShapesActiveSlots)
{
    ModulatedParam param { 0.5f };
    param.setFromIdSuffix ("x1", 3.0f);
    param.setFromIdSuffix ("x2", -0.5f);
    param.setFromIdSuffix ("x3", 5.0f);
    param.setFromIdSuffix ("x4", 0.25f);
    const float s1 = sample (2, 128), s2 = sample (4, 128);
    const auto& t = curves->tables;

    // Starts at a value no case expects, so an offset added to it, or never written, fails.
    float result = 99.0f;
    modulationOffset (*curves, result, bus(), param, 512, 128, 2, 0);
    EXPECT_FLOAT_EQ (result, -t[0].processSample (0.5f) * s1 + t[0].processSample (0.25f) * s2);

    // The same amounts on another curve must be shaped afresh. With 1 as the last argument but
    // one, the second source drops out; with 3 the offset is 0.
    modulationOffset (*curves, result, bus(), param, 512, 128, 1, 1);
    EXPECT_FLOAT_EQ (result, -t[1].processSample (0.5f) * s1);

    modulationOffset (*curves, result, bus(), param, 512, 128, 3, 0);
    EXPECT_EQ (result, 0.0f);

    ModulatedParam inactive { 0.5f };
    inactive.setFromIdSuffix ("x1", 3.0f);
    modulationOffset (*curves, result, bus(), inactive, 512, 128, 2, 0);
    EXPECT_EQ (result, 0.0f);
}

TEST_F (BusFixture, PerBlockModulationReadDoesNotAllocate)
{
    ModulatedParam param { 0.5f };
    param.setFromIdSuffix ("x1", 3.0f);
    param.setFromIdSuffix ("x2", 0.5f);
    float result = 0.0f;

    // Made after the record is filled, so that the setup's work stays apart from the sixteen
    // reads.
    AllocationCounter counter;
    for (int block = 0; block < 16; ++block)
        modulationOffset (*curves, result, bus(), param, 512, 128, 2, 0);

    EXPECT_EQ (counter.count(), 0u);
}

TEST (SyncRateToHz, NoteValuesClockTypesAndTempoFloor)
{
    struct Case { int index; int clock; float bpm; float hz; };
    // Each index step doubles the rate: 7 is one bar, 9 a quarter bar (2 Hz, times 1.5 as a
    // triplet), 14 gives 0.5 * 128 = 64 Hz. At the floor of 10 BPM a bar lasts 24 s, which a tempo
    // without a number gets too. An index outside 0..14 gives 1 Hz.
    const Case cases[] {
        { 7, 0, 120.0f, 0.5f },                                   // one bar at 120 BPM lasts 2 s
        { 9, 1, 120.0f, 3.0f },                                   // quarter bar, triplet
        { 14, 0, 120.0f, 64.0f },
        { 0, 2, 5.0f, 1.0f / (24.0f * 128.0f * 1.5f) },           // tempo floored at 10
        { 7, 5, 120.0f, 0.5f },                                   // unknown clock: straight
        { 15, 0, 120.0f, 1.0f },
        { -1, 0, 120.0f, 1.0f },
        { 7, 0, std::numeric_limits<float>::quiet_NaN(), 1.0f / 24.0f },
    };

    // The tolerance scales with the rate, as the expected values run from 1/4608 to 64 Hz.
    for (const auto& c : cases)
        EXPECT_NEAR (syncRateToHz (c.index, c.clock, c.bpm), c.hz, c.hz * 1.0e-5f) << c.index << " " << c.clock;
}

TEST (SkewedExpCurve, RunsFromAboutZeroToAboutOneLikeTwentyToTheX)
{
    EXPECT_NEAR (skewedExpCurve (0.0f), 0.0f, 1.0e-6f);
    EXPECT_NEAR (skewedExpCurve (1.0f), 1.0f, 2.0e-3f);

    for (float x : { 0.25f, 0.5f, 0.75f })
        EXPECT_NEAR (skewedExpCurve (x), (std::pow (20.0f, x) - 1.0f) / 19.0f, 1.0e-3f) << x;

    EXPECT_NEAR (fastExp (-1.0023935f / 44.1f), 0.9775264f, 1.0e-6f);
}

TEST (ShapeBipolar, MirrorsTheTableBelowZero)
{
    // The table spans just 0..1, so -0.5 has to be read at 0.5 and negated; squaring alone would
    // give +0.25.
    juce::dsp::LookupTableTransform<float> square ([] (float x) { return x * x; }, 0.0f, 1.0f, 128);

    EXPECT_EQ (shapeBipolar (square, 0.0f), 0.0f);
    EXPECT_NEAR (shapeBipolar (square, 0.5f), 0.25f, 1.0e-4f);
    EXPECT_NEAR (shapeBipolar (square, -0.5f), -0.25f, 1.0e-4f);
}
