// The shaper tells the curve when its piece's phases rise without wrapping, from the phase
// ramp's state before the phases are written: the claim must hold for what process writes,
// and the curve must play the same bits with it as without it.

#include "base/FloatBits.h"
#include "dsp/common/PhaseRamp.h"
#include "dsp/modulation/ShaperSegmentCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// Writes the ramp's next n phases, and checks them against the claim made before.
std::vector<float> phasesAfterClaim (PhaseRamp& ramp, int n, bool& claimed)
{
    claimed = ramp.risesWithoutWrap (n);
    std::vector<float> phases (static_cast<size_t> (juce::jmax (n, 1)));
    float* channels[] { phases.data() };
    ramp.process (juce::dsp::AudioBlock<float> (channels, 1, static_cast<size_t> (n)), n);

    if (claimed)
        for (int i = 0; i < n; ++i)
        {
            const float before = i == 0 ? 0.0f : phases[(size_t) i - 1];
            EXPECT_TRUE (phases[(size_t) i] >= before && phases[(size_t) i] < 1.0f)
                << "phase " << i << " of " << n << " is " << phases[(size_t) i] << " after " << before;
        }

    return phases;
}

PhaseRamp steadyRamp (double phase, float increment, float offset = 0.0f)
{
    PhaseRamp ramp;
    ramp.prepare ({ 48000.0, 512, 1 });
    ramp.rateRamp.setCurrentAndTargetValue (increment);
    ramp.setPhaseOffset (offset);
    ramp.phase = phase;
    return ramp;
}
} // namespace

TEST (ShaperRisingPhases, NoClaimWhereAPhaseWrapsOrCannotBeTold)
{
    const struct
    {
        const char* name;
        double phase;
        float increment, offset;
        int n;
        bool rises;
    } rows[] {
        { "well short of 1", 0.25, 0.01f, 0.0f, 64, true },
        { "the last lands on 1 exactly", 0.5, 0.125f, 0.0f, 4, false },
        { "one short of landing on 1", 0.5, 0.125f, 0.0f, 3, true },
        { "the offset carries it past 1", 0.25, 0.01f, 0.7f, 8, false },
        { "a rate past 0.5, one sample", 0.2, 0.7f, 0.0f, 1, true },
        { "a rate past 0.5, two samples", 0.2, 0.7f, 0.0f, 2, false },
        { "a rate of 1 lands on every cycle", 0.0, 1.0f, 0.0f, 1, false },
        { "a phase below 0 starts near 1", -0.05, 0.01f, 0.0f, 8, false },
        { "a falling rate", 0.9, -0.01f, 0.0f, 4, false },
        // (The rate ramp refuses a rate without a number.) Process starts such a phase again.
        { "a phase without a number", std::numeric_limits<double>::quiet_NaN(), 0.01f, 0.0f, 4, false },
        { "no samples", 0.1, 0.01f, 0.0f, 0, false },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        auto ramp = steadyRamp (row.phase, row.increment, row.offset);
        bool claimed = false;
        phasesAfterClaim (ramp, row.n, claimed);
        EXPECT_EQ (claimed, row.rises);
    }

    // A gliding rate or a one-shot ramp is not told from the steady closed form.
    auto gliding = steadyRamp (0.1, 0.01f);
    gliding.rateRamp.setTargetValue (0.02f);
    EXPECT_FALSE (gliding.risesWithoutWrap (4));

    auto oneShot = steadyRamp (0.1, 0.01f);
    oneShot.oneShot = true;
    EXPECT_FALSE (oneShot.risesWithoutWrap (4));
}

TEST (ShaperRisingPhases, TheCurvePlaysTheSameBitsWithTheClaim)
{
    // Bends both ways, so a phase rendered in the wrong segment shows.
    const CurvePoint bends[] { { 0.8f, 0.0f, 0.0f }, { -0.6f, 1.0f, 0.3f }, { 1.0f, 0.2f, 0.55f }, { -1.0f, 0.9f, 0.8f } };
    ShaperUnitData::PointList points;
    for (const auto& p : bends)
        points.add (p);

    constexpr int lengths[] { 64, 1, 39, 7, 61, 8, 2, 16, 3 };
    // Slow to several cycles a piece, some landing on 1 exactly, and past 0.5.
    constexpr float increments[] { 2.0e-7f, 1.3e-4f, 0.25f, 1.0f / 3.0f, 0.0f, 0.031f, 0.73f, 0.0625f };

    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        PhaseRamp ramp;
        ramp.prepare ({ rate, 512, 1 });
        ramp.rateRamp.reset (40);
        ShaperSegmentCache claimedSegments, plainSegments;
        claimedSegments.follow (1);
        plainSegments.follow (1);
        juce::Random random (static_cast<juce::int64> (rate));
        int claims = 0;

        for (int piece = 0; piece < 600; ++piece)
        {
            if (piece % 12 == 0)
            {
                ramp.rateRamp.setTargetValue (increments[static_cast<size_t> (piece / 12) % std::size (increments)]);
                ramp.setPhaseOffset (piece % 24 == 0 ? random.nextFloat() : 0.0f);
            }

            const int n = lengths[static_cast<size_t> (piece) % std::size (lengths)];
            bool claimed = false;
            auto withClaim = phasesAfterClaim (ramp, n, claimed);
            auto without = withClaim;
            claims += claimed ? 1 : 0;

            renderShaperCurve (points, claimedSegments, withClaim.data(), n, claimed);
            renderShaperCurve (points, plainSegments, without.data(), n, false);

            for (int i = 0; i < n; ++i)
                ASSERT_EQ (bitsOf (without[(size_t) i]), bitsOf (withClaim[(size_t) i]))
                    << rate << " Hz, sample " << i << " of piece " << piece << " (" << n << " samples)";
        }

        // Enough pieces are claimed for the comparison to prove something.
        EXPECT_GT (claims, 150);
    }
}
