#include "dsp/common/EnvelopeFollower.h"
#include "dsp/common/ShapeTables.h"
#include "tests/dsp/common/FollowerRuns.h"
#include "tests/dsp/common/FollowerSignals.h"
#include "tests/dsp/modulation/reference/FollowerGapLanesReference.h"
#include "tests/dsp/modulation/reference/KernelSignals.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace FollowerRuns;

namespace
{
const float engine = 1.0f - std::exp (-1.0f / 1000.0f);

// Attacks from the knob's shortest to ones past the longest the lanes take (1200 samples),
// releases from the rack's to the longest the lanes take at 96 kHz, crossing each other,
// gains up, down and muted, mean squares from the rack's to the longest the lanes take.
const std::vector<Settings> crossings {
    { 0.0001f, 0.05f, 0.0f, engine },  { 0.002f, 0.0001f, 6.0f, engine },  { 0.05f, 0.005f, -24.0f, 0.02f },
    { 0.3f, 0.16f, 24.0f, 1.0f },      { 0.1f, 0.15f, -100.0f, engine },   { 0.3f, 0.009f, -3.5f, engine },
    { 0.0001f, 0.12f, 4.8f, 1.0f - std::exp (-1.0f / 3990.0f) },           { 0.02f, 0.03f, 0.0f, engine },
};
} // namespace

TEST (EnvelopeFollowerGapLanes, StaysWithTheReleaseLanesAsTheyRanWhileTheSettingsMove)
{
    // The attack's lanes and the lanes kept before the first step that leaves its side round
    // otherwise than the steps one at a time they replace: within -115 dB of the lanes as
    // they ran (they measure -122 dB at worst), the mean's state the same bits, over levels
    // from quiet to loud and blocks down to 1 and odd at each rate. A wrong attack power,
    // lane kept or envelope carried on fails it.
    checkShortRuns (referenceFollowRmsReleaseLanes, crossings, [] (const FollowerRuns::Run& run)
    {
        EXPECT_LT (KernelSignals::errorDb (run.expected, run.actual), -115.0);
        EXPECT_EQ (run.worstMean, 0.0f);
        EXPECT_LT (run.worstEnvelope, 1.0e-4f);
    });
}

TEST (EnvelopeFollowerGapLanes, StaysWithTheReleaseLanesAsTheyRanOverHalfAMinute)
{
    // Half a minute in the rack's pieces of 64 at each rate, the rack's settings, over noise
    // whose level swells, a sine, steps and a fade: within -120 dB of the lanes as they ran,
    // the rack's settings taking turns and an attack held just inside the longest the
    // attack's lanes take and past it (in lanes, one of 3000 samples strayed by -111 dB).
    const std::vector<Settings> rack { { 0.0001f, 0.009f, 4.8f, engine }, { 0.005f, 0.05f, -6.0f, engine },
                                       { 0.02f, 0.03f, 0.0f, engine } };

    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (const auto& [name, samples] : FollowerSignals::longRuns (rate, static_cast<int> (rate) * 30))
        {
            SCOPED_TRACE (std::to_string (rate) + " Hz, " + name);
            const auto run = runBoth (referenceFollowRmsReleaseLanes, rate, samples, { 64 }, rack, 50);
            EXPECT_LT (KernelSignals::errorDb (run.expected, run.actual), -120.0);
            EXPECT_EQ (run.worstMean, 0.0f);

            // One attack throughout, just inside the longest the attack's lanes take and past it.
            for (float attackSamples : { 1190.0f, 3000.0f })
            {
                const std::vector<Settings> held { { attackSamples / static_cast<float> (rate), 0.009f, 4.8f, engine } };
                const auto heldRun = runBoth (referenceFollowRmsReleaseLanes, rate, samples, { 64 }, held, 50);
                EXPECT_LT (KernelSignals::errorDb (heldRun.expected, heldRun.actual), -120.0) << attackSamples;
            }
        }
}

TEST (EnvelopeFollowerGapLanes, GivesTheBitsOfItsLanesWrittenOutOneAtATime)
{
    // The lanes as they run, against the same operations written one lane at a time: every
    // sample and both states the same bits, so the powers, the carried gap with a^8's rest,
    // the lanes kept and the step at which the samples go one at a time each hold exactly,
    // over the short runs in blocks down to 1 and odd at each rate.
    checkShortRuns (referenceFollowRmsGapLanes, crossings, [] (const FollowerRuns::Run& run)
    {
        ASSERT_EQ (run.expected, run.actual);
        EXPECT_EQ (run.worstMean, 0.0f);
        EXPECT_EQ (run.worstEnvelope, 0.0f);
    });
}
