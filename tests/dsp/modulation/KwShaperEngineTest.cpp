/*
 * Checks the shaper engine's output sample by sample against curves computed independently from
 * the phase. Each test builds its own rig, sets points and keys, calls startClean, then runs
 * blocks and reads channel 28. The tests cover the drawn curves, the displayed position, a curve
 * replaced between blocks, and smoothing. All of them reach the unit through one rig type, which
 * writes keyed settings and curve points to the same unit.
 */
#include "dsp/common/TensionCurve.h"
#include "dsp/modulation/KwShaperEngine.h"
#include "tests/dsp/modulation/ClockedEngineRig.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace
{
using namespace ClockedEngineRig;

// Output scale at level 1; the expectation switches to it only when a row's level is exactly 1.0f,
// and other levels multiply as they are.
constexpr float fullLevel = 0.9999999f;

/** Shaper unit 28 on a rig, free at its fastest rate (10 Hz, 4800 samples a cycle). */
struct ShaperRig : ModRackRig
{
    ShaperRig()
    {
        setRack ({ 28 });
        param ("k0", 1.0f);
    }

    void param (const juce::String& key, float value) { setKey (*this, "M_F0_" + key, value); }

    // Replaces the whole curve directly in the unit's record, without going through a key. Each
    // point lists curvature, level and position, in that order.
    void points (std::vector<CurvePoint> list) { record().setPoints (list); }

    ShaperUnitData& record() { return modData.shaperUnits[0]; }

    const KwShaperEngine& engine() { return *dynamic_cast<KwShaperEngine*> (host.findEngine (28)); }
};

float triangle (double x) { return (float) (x < 0.5 ? 2.0 * x : 2.0 - 2.0 * x); }
} // namespace

TEST (KwShaperEngine, CurvesPlayOncePerCycle)
{
    struct Row
    {
        const char* name;
        std::vector<CurvePoint> points;   // empty: the unit's default pair
        std::function<float (double)> curve;
        bool bipolar = false;
        float level = 1.0f;
    };

    const auto bent = [] (float curvature)
    {
        // The tension is computed once and captured by value, so the returned curve stays valid
        // after this lambda ends. Only the rise bends; the fall stays straight because the second
        // point's curvature is 0.
        const float tension = signedSmoothstep (curvature);
        return [tension] (double x)
        {
            return x < 0.5 ? tensionCurve ((float) (1000.0 * x), 0.0f, 0.0f, 500.0f, 1.0f, tension) : triangle (x);
        };
    };

    const Row rows[] {
        { "default pair: a triangle", {}, triangle },
        { "curvature 1 bends the rise", { { 1.0f, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.5f } }, bent (1.0f) },
        { "curvature -0.5", { { -0.5f, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.5f } }, bent (-0.5f) },
        { "before the first point the curve holds its level",
          { { 0.0f, 0.6f, 0.25f }, { 0.0f, 0.2f, 0.75f } },
          [] (double x)
          {
              // After the last point the curve heads back to the first point's level, reached at
              // the cycle's end: at x = 1 the last branch gives 0.2 + 1.6 * 0.25 = 0.6, so the
              // wrap has no jump.
              if (x < 0.25)
                  return 0.6f;
              return (float) (x < 0.75 ? 0.6 - 0.8 * (x - 0.25) : 0.2 + 1.6 * (x - 0.75));
          } },
        { "two points at one position draw an edge",
          { { 0.0f, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.5f }, { 0.0f, 0.3f, 0.5f } },
          [] (double x) { return (float) (x < 0.5 ? 2.0 * x : 0.3 - 0.6 * (x - 0.5)); } },
        { "a single point plays the phase", { { 0.0f, 0.7f, 0.3f } }, [] (double x) { return (float) x; } },
        { "bipolar: shifted and clipped", {}, [] (double x) { return triangle (x) - 0.5f; }, true },
        { "level 0.5", {}, triangle, false, 0.5f },
    };

    for (const auto& row : rows)
    {
        ShaperRig rig;
        if (! row.points.empty())
            rig.points (row.points);
        rig.param ("c0", row.bipolar ? 1.0f : 0.0f);
        rig.param ("g0", row.level);
        startClean (rig);

        // Two cycles in blocks of 512: the phase wraps inside blocks.
        const auto trace = tracePhases (rig, 28, { 28 }, 9600);
        for (size_t i = 0; i < trace.phase.size(); ++i)
        {
            const double x = trace.phase[i];

            // Right at the edge of the step the phase itself decides the side.
            if (std::abs (x - 0.5) < 1.0e-4 || x > 0.9999)
                continue;

            const float expected = row.curve (x) * (row.level == 1.0f ? fullLevel : row.level);
            ASSERT_NEAR (trace.channels[0][i], expected, 1.0e-3f) << row.name << " sample " << i << " phase " << x;
        }
    }
}

TEST (KwShaperEngine, DisplayShowsThePlayPositionNotTheValue)
{
    ShaperRig rig;
    rig.param ("k0", 0.37f);
    startClean (rig);

    for (int block = 0; block < 8; ++block)
    {
        rig.run (300);
        EXPECT_NEAR (rig.record().displayOutput.load(), rig.engine().getPhaseRamp().phase, 1.0e-6) << block;
        // Tells the position from the value: on the default triangle the two coincide only at
        // phases 0 and 2/3, while at 0.25 the output is about 0.5.
        EXPECT_NE (rig.record().displayOutput.load(), rig.channel (28)[299]) << block;
    }
}

TEST (KwShaperEngine, ANewCurveTakesOverAtTheNextBlock)
{
    ShaperRig rig;
    startClean (rig);
    rig.runBlocks (3, 512);

    // Both points hold 0.4, so the expected output doesn't depend on the phase. The 1536 samples
    // already played put the phase near 0.32, where the old triangle gives about 0.64, so a late
    // switch would fail at once.
    rig.points ({ { 0.0f, 0.4f, 0.0f }, { 0.0f, 0.4f, 0.5f } });
    rig.run (512);
    for (int i = 0; i < 512; ++i)
        ASSERT_NEAR (rig.channel (28)[i], 0.4f, 1.0e-6f) << i;
}

TEST (KwShaperEngine, SmoothingRoundsAnEdge)
{
    // A square: 1 over the first half, 0 over the second.
    auto largestJump = [] (float smoothing)
    {
        ShaperRig rig;
        rig.points ({ { 0.0f, 1.0f, 0.0f }, { 0.0f, 1.0f, 0.5f }, { 0.0f, 0.0f, 0.5f } });
        rig.param ("f0", smoothing);
        startClean (rig);
        const auto out = capture (rig, 28, 9600, 512);

        float jump = 0.0f;
        // The largest step between neighbouring samples measures the edge, whichever sample it
        // falls on.
        for (size_t i = 1; i < out.size(); ++i)
            jump = juce::jmax (jump, std::abs (out[i] - out[i - 1]));
        return jump;
    };

    EXPECT_GT (largestJump (0.0f), 0.99f);
    EXPECT_GT (largestJump (1.0e-5f), 0.99f);   // 1e-5 or less smooths nothing
    EXPECT_LT (largestJump (0.1f), 0.01f);
}
