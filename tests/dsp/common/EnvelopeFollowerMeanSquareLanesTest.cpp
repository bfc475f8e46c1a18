#include "dsp/common/EnvelopeFollower.h"
#include "dsp/common/ShapeTables.h"
#include "tests/dsp/common/FollowerRuns.h"
#include "tests/dsp/common/FollowerSignals.h"
#include "tests/dsp/modulation/reference/FollowerLanesReference.h"
#include "tests/dsp/modulation/reference/KernelSignals.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace KernelSignals;
using namespace FollowerRuns;

// The detector against its lanes as they ran before: the mean of the squares carries from
// turn to turn with the same roundings as before, so its state matches bit for bit at every
// block's end, while the levels of a turn's high half round differently.

TEST (EnvelopeFollowerMeanSquareLanes, FollowsTheLanesAsTheyRanWhileTheSettingsMove)
{
    // Over levels from quiet to loud, attack and release crossing, gains up, down and muted,
    // mean squares from the rack's to the longest the lanes take, releases up to the longest
    // they take at 96 kHz, and blocks down to 1 and odd (the tails past the last eight), at
    // each rate: within -100 dB of the lanes as they ran, the mean's state the same bits. A
    // wrong power or start of the high half fails it.
    const float engine = 1.0f - std::exp (-1.0f / 1000.0f), longest = 1.0f - std::exp (-1.0f / 3990.0f);
    const std::vector<Settings> settings {
        { 0.0001f, 0.05f, 0.0f, engine },  { 0.002f, 0.0001f, 6.0f, engine }, { 0.05f, 0.005f, -24.0f, 0.02f },
        { 0.0f, 0.16f, 24.0f, 1.0f },      { 0.1f, 0.15f, -100.0f, longest },  { 0.5f, 0.009f, -3.5f, longest },
        { 0.0001f, 0.12f, 4.8f, engine },
    };
    checkShortRuns (referenceFollowRmsInLanes, settings, [] (const FollowerRuns::Run& run)
    {
        EXPECT_EQ (run.worstMean, 0.0f);
    });
}

TEST (EnvelopeFollowerMeanSquareLanes, StaysWithTheLanesAsTheyRanOverMinutes)
{
    // Two minutes in the rack's pieces of 64 at each rate, the rack's mean square and
    // releases, over noise whose level swells and falls, a sine, steps and a fade: the mean's state
    // carried the same bits throughout and the levels within -100 dB, the last minute too.
    const float engine = 1.0f - std::exp (-1.0f / 1000.0f);
    const std::vector<Settings> settings { { 0.0001f, 0.009f, 4.8f, engine }, { 0.005f, 0.05f, -6.0f, engine },
                                           { 0.02f, 0.03f, 0.0f, engine } };

    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        for (const auto& [name, samples] : FollowerSignals::longRuns (rate, static_cast<int> (rate) * 120))
        {
            SCOPED_TRACE (std::to_string (rate) + " Hz, " + name);
            const auto run = runBoth (referenceFollowRmsInLanes, rate, samples, { 64 }, settings, 50);
            EXPECT_LT (errorDb (run.expected, run.actual), -100.0);
            EXPECT_EQ (run.worstMean, 0.0f);
            // The fade's last minute is its tail under 1e-6 to the snap to silence.
            if (name != "fading sine")
            {
                EXPECT_LT (errorDb (FollowerSignals::lastMinute (run.expected, rate),
                                    FollowerSignals::lastMinute (run.actual, rate)),
                           -100.0);
            }
        }
    }
}
