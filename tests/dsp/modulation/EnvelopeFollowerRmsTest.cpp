#include "dsp/common/EnvelopeFollower.h"
#include "dsp/common/ShapeTables.h"
#include "tests/dsp/common/FollowerSignals.h"
#include "tests/dsp/modulation/reference/FollowerRmsReference.h"
#include "tests/dsp/modulation/reference/KernelSignals.h"

#include <gtest/gtest.h>

using namespace KernelSignals;

TEST (EnvelopeFollowerRms, GivesTheDetectorThenTheFollowerBitForBitWhileTheSettingsMove)
{
    // The fused pass the unit ran before its recursions took lanes (the reference the lanes
    // are held to) against rmsEnvelope in place followed by the one-signal process, over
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
            { "fading sine", FollowerSignals::fadingSine (rate, length) },
        };

        for (const auto& [name, samples] : inputs)
        {
            SCOPED_TRACE (std::to_string (rate) + " Hz, " + name);
            EnvelopeFollower reference;
            reference.prepare ({ rate, 512, 1 });
            float fusedEnvelope = 0.0f;

            RmsDetector fusedDetector, referenceDetector;
            std::vector<float> expected = samples, actual (samples.size());

            for (int start = 0, b = 0; start < length; ++b)
            {
                const int n = juce::jmin (blocks[b % 9], length - start);
                const auto& set = settings[(b / 2) % 7];
                fusedDetector.coefficient = referenceDetector.coefficient = set.coefficient;

                reference.setAttack (set.attack);
                reference.setRelease (set.release);
                reference.setInputGainDb (set.gainDb);

                rmsEnvelope (referenceDetector, expected.data() + start, n);
                reference.process (expected.data() + start, expected.data() + start, n);
                referenceFollowRms (fusedDetector, fusedEnvelope, samples.data() + start, actual.data() + start, n,
                                    reference.getInputGain(), reference.getAttackCoefficient(),
                                    reference.getReleaseCoefficient());

                ASSERT_EQ (referenceDetector.mean, fusedDetector.mean) << "after sample " << start + n;
                ASSERT_EQ (reference.getEnvelope(), fusedEnvelope) << "after sample " << start + n;
                start += n;
            }

            EXPECT_EQ (expected, actual);
        }
    }
}
