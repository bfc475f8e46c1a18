#include "dsp/common/EnvelopeFollower.h"
#include "dsp/common/ShapeTables.h"
#include "tests/dsp/modulation/reference/KernelSignals.h"

#include <gtest/gtest.h>

using namespace KernelSignals;

namespace
{
/** A sine that fades out and then silence, so that both states fall below their snapping
    thresholds at some block's end. */
std::vector<float> fadingSine (double rate, int n)
{
    auto values = sine (rate, 220.0, n, 1.0f);
    for (int i = 0; i < n; ++i)
        values[(size_t) i] *= i < n / 2 ? std::pow (1.0e-6f, 2.0f * static_cast<float> (i) / static_cast<float> (n)) : 0.0f;
    return values;
}
} // namespace

TEST (EnvelopeFollowerRms, GivesTheDetectorThenTheFollowerBitForBitWhileTheSettingsMove)
{
    // The fused pass against rmsEnvelope in place followed by the one-signal process, over
    // levels from quiet to loud, with attack and release crossing each other, gains up, down
    // and muted, detector coefficients from none to the whole new square, and blocks down
    // to 1 and odd; both states are compared after every block.
    struct Settings
    {
        float attack, release, gainDb, coefficient;
    };

    const float engine = 1.0f - std::exp (-1.0f / 1000.0f);
    const Settings settings[] {
        { 0.0001f, 0.5f, 0.0f, engine }, { 0.002f, 0.0001f, 6.0f, engine }, { 0.5f, 0.005f, -24.0f, 0.02f },
        { 0.0f, 1.0f, 24.0f, 1.0f },     { 0.3f, 0.3f, -100.0f, engine },   { 1.0f, 0.05f, -3.5f, 0.0f },
        { 0.05f, 0.002f, 12.0f, 1.0e-5f },
    };
    constexpr int length = 6000;
    const int blocks[] { 64, 1, 61, 3, 200, 7, 512, 2, 39 };

    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        auto loud = noise (length, 31, -1000.0f, 1000.0f);
        const std::vector<std::pair<std::string, std::vector<float>>> inputs {
            { "noise", noise (length, 32, -1.0f, 1.0f) },
            { "sines", sine (rate, 440.0, length, 0.8f) },
            { "steps", steppedPhases (length, 33) },
            { "loud noise", loud },
            { "fading sine", fadingSine (rate, length) },
        };

        for (const auto& [name, samples] : inputs)
        {
            SCOPED_TRACE (std::to_string (rate) + " Hz, " + name);
            EnvelopeFollower fast, reference;
            for (auto* follower : { &fast, &reference })
                follower->prepare ({ rate, 512, 1 });

            RmsDetector fastDetector, referenceDetector;
            std::vector<float> expected = samples, actual (samples.size());

            for (int start = 0, b = 0; start < length; ++b)
            {
                const int n = juce::jmin (blocks[b % 9], length - start);
                const auto& set = settings[(b / 2) % 7];
                fastDetector.coefficient = referenceDetector.coefficient = set.coefficient;

                for (auto* follower : { &fast, &reference })
                {
                    follower->setAttack (set.attack);
                    follower->setRelease (set.release);
                    follower->setInputGainDb (set.gainDb);
                }

                rmsEnvelope (referenceDetector, expected.data() + start, n);
                reference.process (expected.data() + start, expected.data() + start, n);
                fast.processRms (fastDetector, samples.data() + start, actual.data() + start, n);

                ASSERT_EQ (referenceDetector.mean, fastDetector.mean) << "after sample " << start + n;
                ASSERT_EQ (reference.getEnvelope(), fast.getEnvelope()) << "after sample " << start + n;
                start += n;
            }

            EXPECT_EQ (expected, actual);
        }
    }
}
