#include "dsp/common/EnvelopeFollower.h"
#include "dsp/common/ShapeTables.h"
#include "tests/dsp/modulation/reference/FollowerRmsReference.h"
#include "tests/dsp/common/FollowerRuns.h"
#include "tests/dsp/common/FollowerSignals.h"
#include "tests/dsp/modulation/reference/KernelSignals.h"

#include <gtest/gtest.h>

using namespace KernelSignals;
using namespace FollowerRuns;

namespace
{
/** Settings whose release and mean-square time constants, in samples at the rate, step
    through 0.7 to the whole of those given, with the attack and the gain moving too. */
std::vector<Settings> movingTimeConstants (double rate, double release, double meanSquare)
{
    std::vector<Settings> settings;

    for (double part : { 0.7, 0.999, 0.85, 0.9 })
    {
        const auto r = static_cast<float> (part * release * 1.0023935 / rate);
        const auto c = static_cast<float> (1.0 - std::exp (-1.0 / (part * meanSquare)));
        settings.push_back ({ 0.0001f, r, 4.8f, c });
        settings.push_back ({ 0.005f, r, -6.0f, c });
    }

    return settings;
}
} // namespace

TEST (EnvelopeFollowerLanes, FollowsTheSampleBySampleDetectorWhileTheSettingsMove)
{
    // The mean square's scan, the release's scan and the samples that rise taken one at a
    // time, against the detector stepped one sample at a time: over levels from quiet to
    // loud, attack and release crossing each other, gains up, down and muted, detector
    // coefficients from none to the whole new square, and blocks down to 1 and odd (the
    // tails past the last eight), at each rate. A wrong power, lane or state fails it.
    const float engine = 1.0f - std::exp (-1.0f / 1000.0f);
    const std::vector<Settings> settings {
        { 0.0001f, 0.5f, 0.0f, engine }, { 0.002f, 0.0001f, 6.0f, engine }, { 0.5f, 0.005f, -24.0f, 0.02f },
        { 0.0f, 1.0f, 24.0f, 1.0f },     { 0.3f, 0.3f, -100.0f, engine },   { 1.0f, 0.05f, -3.5f, 0.0f },
        { 0.05f, 0.002f, 12.0f, 1.0e-5f }, { 0.0001f, 2.0f, 4.8f, engine },
    };
    checkShortRuns (referenceFollowRms, settings, [] (const FollowerRuns::Run& run)
    {
        EXPECT_LT (run.worstMean, 1.0e-4f);
        EXPECT_LT (run.worstEnvelope, 1.0e-4f);
    });
}

TEST (EnvelopeFollowerLanes, StaysWithTheSampleBySampleDetectorOverMinutesAtEveryTimeConstant)
{
    // Two minutes in the rack's pieces of 64 at each rate, over noise whose level swells and
    // falls, a sine, steps and a fade, the time constants (in samples) moving: the rack's
    // releases, releases and mean squares just inside the longest the lanes take, and beyond
    // them to the knob's longest release. The scans' carried states must not drift, so the
    // last minute is held as well as the whole; lanes taken past where their roundings keep
    // to the steps fail it (a mean square of 12000 samples strays by -97 dB on the sine, a
    // release of a second at 44.1 kHz by -99 dB on the noise).
    struct TimeConstants
    {
        const char* name;
        double release, meanSquare; // in samples, or for the rack's releases in seconds
    };
    const double engine = 1000.0;
    const std::vector<TimeConstants> cases {
        { "the rack's releases", 0.0, engine },
        { "release just inside", 16000.0, engine },
        { "both just inside", 16000.0, 4000.0 },
        { "the knob's longest release", -1.0, engine },
        { "a long mean square", 2000.0, 12000.0 },
    };

    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        const int length = static_cast<int> (rate) * 120;
        const auto inputs = FollowerSignals::longRuns (rate, length);

        for (const auto& c : cases)
        {
            auto settings = movingTimeConstants (rate, c.release < 0.0 ? rate / 1.0023935 : c.release, c.meanSquare);
            if (c.release == 0.0)
                for (size_t k = 0; k < settings.size(); ++k)
                    settings[k].release = k % 2 == 0 ? 0.009f : 0.05f;

            for (const auto& [name, samples] : inputs)
            {
                SCOPED_TRACE (std::to_string (rate) + " Hz, " + c.name + ", " + name);
                const auto run = runBoth (referenceFollowRms, rate, samples, { 64 }, settings, 50);
                EXPECT_LT (errorDb (run.expected, run.actual), -100.0);
                // The fade's last minute is its tail under 1e-6 to the snap to silence.
                if (name != "fading sine")
                {
                    EXPECT_LT (errorDb (FollowerSignals::lastMinute (run.expected, rate),
                                        FollowerSignals::lastMinute (run.actual, rate)),
                               -100.0);
                }
                EXPECT_LT (run.worstMean, 1.0e-4f);
                EXPECT_LT (run.worstEnvelope, 1.0e-4f);
            }
        }
    }
}

TEST (EnvelopeFollowerLanes, StepsOneSampleAtATimePastTheLongestTimeConstantsTheLanesTake)
{
    // Past either time constant the lanes take, the detector steps as the reference does:
    // the same bits in every sample and both states, releases just beyond the longest and
    // up to the knob's end with the rack's mean square, and mean squares just beyond theirs
    // with a release the lanes would take, in blocks down to 1 and odd, at each rate.
    const std::vector<int> blocks { 64, 1, 61, 3, 200, 7, 512, 2, 39, 8 };

    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        constexpr int length = 30000;
        const std::vector<std::pair<std::string, std::vector<float>>> inputs {
            { "noise", noise (length, 32, -1.0f, 1.0f) },
            { "steps", steppedPhases (length, 33) },
            { "fading sine", FollowerSignals::fadingSine (rate, length) },
        };
        const std::vector<std::pair<std::string, std::vector<Settings>>> beyond {
            { "release", movingTimeConstants (rate, 16200.0 / 0.7, 1000.0) },
            { "release to the knob's end", movingTimeConstants (rate, rate / 1.0023935, 1000.0) },
            { "mean square", movingTimeConstants (rate, 2000.0, 4050.0 / 0.7) },
        };

        for (const auto& [what, settings] : beyond)
            for (const auto& [name, samples] : inputs)
            {
                SCOPED_TRACE (std::to_string (rate) + " Hz, " + what + ", " + name);
                const auto run = runBoth (referenceFollowRms, rate, samples, blocks, settings, 3);
                ASSERT_EQ (run.expected, run.actual);
                EXPECT_EQ (run.worstMean, 0.0f);
                EXPECT_EQ (run.worstEnvelope, 0.0f);
            }
    }
}
