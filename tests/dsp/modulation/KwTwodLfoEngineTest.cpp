#include "dsp/modulation/KwTwodLfoEngine.h"
#include "dsp/modulation/TwodShapes.h"
#include "tests/dsp/modulation/ClockedEngineRig.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
using namespace ClockedEngineRig;

constexpr float almostOne = 0.9999999f;

/** 2-D LFO unit 32 (channels 32 and 33) on a rig, free at about 10 Hz. */
struct TwodRig : ModRackRig
{
    TwodRig()
    {
        setRack ({ 32 });
        param ("k0", 0.8757f);
        gateData.hostPosition = -1.0;   // no alignment with the host in the first block
    }

    void param (const juce::String& key, float value) { setKey (*this, "M_G0_" + key, value); }

    TwodLfoUnitRecord& record() { return modData.twodLfoUnits[0]; }

    const KwTwodLfoEngine& engine() { return *dynamic_cast<KwTwodLfoEngine*> (host.findEngine (32)); }
};

TwodPoint expectedPoint (int figure, double phase, float shape, float size)
{
    const auto p = twodShapePoint (figure, (float) phase, juce::jlimit (1.0e-7f, almostOne, shape) * twodShapeAngle (figure));
    const float scale = 0.5f * juce::jlimit (1.0e-7f, almostOne, size);
    return { p.x * scale, p.y * scale };
}
} // namespace

TEST (KwTwodLfoEngine, FiguresFollowThePhaseShapeAndSize)
{
    struct Row
    {
        int figure;
        float shape;
        float size;
    };

    const Row rows[] {
        { 4, 0.0f, 1.0f }, { 4, 0.25f, 1.0f }, { 0, 0.5f, 1.0f }, { 1, 0.3f, 0.5f },
        { 2, 0.7f, 1.0f }, { 3, 0.5f, 0.8f }, { 5, 1.0f, 1.0f },  { 0, 0.0f, 0.5f },
    };

    for (const auto& row : rows)
    {
        TwodRig rig;
        rig.param ("s0", (float) row.figure);
        rig.param ("l0", row.shape);
        rig.param ("m0", row.size);
        startClean (rig);
        rig.run (512);   // the shape glides in from 0 over this block

        const auto trace = tracePhases (rig, 32, { 32, 33 }, 6000);
        for (size_t i = 0; i < trace.phase.size(); ++i)
        {
            const auto p = expectedPoint (row.figure, trace.phase[i], row.shape, row.size);
            ASSERT_NEAR (trace.channels[0][i], p.x, 2.0e-4f) << row.figure << " X at " << i;
            ASSERT_NEAR (trace.channels[1][i], p.y, 2.0e-4f) << row.figure << " Y at " << i;
        }
    }
}

TEST (KwTwodLfoEngine, ASteadyShapeThatMovesBendsTheFigureByItsNewAngle)
{
    // A steady shape's sine and cosine are kept from block to block: once the shape has
    // glided to a new value, the figure bends by the new angle, not the one kept.
    TwodRig rig;
    rig.param ("s0", 3.0f);
    rig.param ("l0", 0.2f);
    startClean (rig);
    rig.runBlocks (2, 512);
    rig.param ("l0", 0.7f);
    rig.runBlocks (2, 512);

    const auto trace = tracePhases (rig, 32, { 32, 33 }, 2000);
    for (size_t i = 0; i < trace.phase.size(); ++i)
    {
        const auto p = expectedPoint (3, trace.phase[i], 0.7f, 1.0f);
        ASSERT_NEAR (trace.channels[0][i], p.x, 2.0e-4f) << i;
        ASSERT_NEAR (trace.channels[1][i], p.y, 2.0e-4f) << i;
    }
}

TEST (KwTwodLfoEngine, FigureFourWithoutShapeIsACircleOfRadiusHalf)
{
    TwodRig rig;
    rig.param ("s0", 4.0f);
    startClean (rig);
    const auto trace = tracePhases (rig, 32, { 32, 33 }, 6000);

    for (size_t i = 0; i < trace.phase.size(); ++i)
    {
        const float x = trace.channels[0][i], y = trace.channels[1][i];
        const double angle = juce::MathConstants<double>::twoPi * trace.phase[i];
        ASSERT_NEAR (x, 0.5 * std::cos (angle), 2.0e-4) << i;
        ASSERT_NEAR (y, 0.5 * std::sin (angle), 2.0e-4) << i;
        ASSERT_NEAR (x * x + y * y, 0.25f, 1.0e-5f) << i;
    }
}

TEST (KwTwodLfoEngine, ShapeGlidesInAfterAReset)
{
    TwodRig rig;
    rig.param ("s0", 4.0f);
    rig.param ("l0", 1.0f);
    startClean (rig);

    // Over the first 512 samples the bend rises from 0 to pi.
    const double start = rig.engine().getPhaseRamp().phase;
    const double increment = rig.engine().getPhaseRamp().rateRamp.getTargetValue();
    rig.run (512);

    for (int i : { 0, 100, 255, 511 })
    {
        const float bend = juce::MathConstants<float>::pi * almostOne * (float) (i + 1) / 512.0f;
        const auto p = twodShapePoint (4, (float) (start + (i + 1) * increment), bend);
        EXPECT_NEAR (rig.channel (32)[i], 0.5f * almostOne * p.x, 2.0e-4f) << i;
        EXPECT_NEAR (rig.channel (33)[i], 0.5f * almostOne * p.y, 2.0e-4f) << i;
    }
}

TEST (KwTwodLfoEngine, DisplayShowsTheSizedPointBeforeTheHalving)
{
    for (float size : { 1.0f, 0.5f })
    {
        TwodRig rig;
        rig.param ("s0", 2.0f);
        rig.param ("m0", size);
        rig.runBlocks (3, 300);

        EXPECT_FLOAT_EQ (rig.record().displayX.load(), 2.0f * rig.channel (32)[299]) << size;
        EXPECT_FLOAT_EQ (rig.record().displayY.load(), 2.0f * rig.channel (33)[299]) << size;
        EXPECT_LE (std::abs (rig.record().displayX.load()), juce::jmin (size, almostOne)) << size;
    }
}

TEST (KwTwodLfoEngine, FirstBlockStartsWhereTheHostPositionPutsIt)
{
    // Free at 20 Hz and 120 BPM: ten cycles per quarter note, so quarter note 1.33 puts the
    // phase at 0.3 (the LFO's extra 0.05 quarter notes do not apply here). Later positions
    // are ignored while the unit runs free.
    auto phaseAfter = [] (double position)
    {
        TwodRig rig;
        rig.param ("k0", 1.0f);
        rig.gateData.hostPosition = position;
        rig.run (512);
        rig.gateData.hostPosition = 55.55;
        rig.run (512);
        return rig.engine().getPhaseRamp().phase;
    };

    const float difference = phaseAfter (1.33) - phaseAfter (-1.0);
    EXPECT_NEAR (difference - std::floor (difference), 0.3f, 1.0e-3f);
}

TEST (KwTwodLfoEngine, SyncedPhaseFollowsTheHost)
{
    TwodRig rig;
    rig.param ("s0", 4.0f);
    rig.param ("h0", 1.0f);
    rig.param ("j0", 7.0f);   // one bar at 120 BPM
    rig.play (0.0, 120.0f);
    rig.runBlocks (3, 512);

    // A quarter into the bar: X = 0.5 cos (pi / 2), Y = 0.5 sin (pi / 2).
    rig.gateData.hostPosition = 9.0;
    rig.run (16);
    EXPECT_NEAR (rig.channel (32)[0], 0.0f, 1.0e-3f);
    EXPECT_NEAR (rig.channel (33)[0], 0.5f, 1.0e-3f);
}
