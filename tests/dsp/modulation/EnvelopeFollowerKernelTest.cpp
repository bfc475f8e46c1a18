/*
 * Runs an envelope follower and a plain reference loop over the same signals and requires equal
 * envelopes and output samples. Settings change before each block, and both sides carry their
 * envelope into the next one, so a slip at a block border shows up later too. The reference takes
 * its gain and coefficients from the follower itself, so the comparison covers the per-sample
 * following, not how times and decibels become coefficients.
 */
#include "dsp/common/EnvelopeFollower.h"
#include "tests/dsp/modulation/reference/FollowerReference.h"
#include "tests/dsp/modulation/reference/KernelSignals.h"

#include <gtest/gtest.h>

using namespace KernelSignals;

namespace
{
struct Input
{
    std::string name;
    std::vector<float> left, right;
};

// Stretches phases in 0..1 to -1..1, so 0.25 becomes -0.5 and the follower gets jumps of both
// signs.
std::vector<float> signedSteps (int n, int seed)
{
    auto steps = steppedPhases (n, seed);
    for (auto& s : steps)
        s = 2.0f * s - 1.0f;
    return steps;
}
} // namespace

TEST (EnvelopeFollowerKernel, FollowsAsItsReferenceBitForBitWhileItsSettingsMove)
{
    // Attack and release times that cross each other from block to block (so either
    // coefficient is the larger in turn, and they are equal at times), gains of 1, up, down
    // and muted, and block lengths down to 1 and odd, at each rate, through the block call in
    // both modes and the one-signal call.
    constexpr int length = 6000;
    // Attacks advance every block and releases every second block. At block 10 both pick
    // index-dependent entries of 0.05, so the two coefficients meet there.
    const float attacks[] { 0.0f, 0.0001f, 0.002f, 0.05f, 0.3f, 0.5f, 1.0f };
    const float releases[] { 0.005f, 0.5f, 0.002f, 0.0001f, 1.0f, 0.05f, 0.3f };
    const float gainsDb[] { 0.0f, 6.0f, -24.0f, 24.0f, -100.0f, -3.5f };
    const int blocks[] { 64, 1, 61, 3, 200, 7, 512, 2 };

    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        const std::vector<Input> inputs {
            { "noise", noise (length, 21, -1.0f, 1.0f), noise (length, 22, -1.0f, 1.0f) },
            { "sines", sine (rate, 440.0, length, 0.8f), sine (rate, 3.0, length, 0.5f) },
            { "steps", signedSteps (length, 23), signedSteps (length, 24) },
        };

        for (const auto& input : inputs)
            for (int call = 0; call < 3; ++call)
            {
                SCOPED_TRACE (std::to_string (rate) + " Hz, " + input.name + ", call " + std::to_string (call));
                EnvelopeFollower fast;
                fast.prepare ({ rate, 512, 2 });
                float referenceEnvelope = 0.0f;
                std::vector<float> expected (length), actual (length), mixed (length);

                // The reference follows one signal, so call 1 is mixed down beforehand, while
                // calls 0 and 2 follow the left input alone. The comparison is exact, so the order
                // of sum and scaling matters.
                for (int i = 0; i < length; ++i)
                    mixed[(size_t) i] = call == 1 ? (input.left[(size_t) i] + input.right[(size_t) i]) * 0.707f
                                                  : input.left[(size_t) i];

                for (int start = 0, b = 0; start < length; ++b)
                {
                    // One round of lengths makes 850 samples; seven rounds reach 5950, and the
                    // last block is cut from 64 to 50.
                    const int n = juce::jmin (blocks[b % 8], length - start);
                    fast.setAttack (attacks[b % 7]);
                    fast.setRelease (releases[(b / 2) % 7]);
                    fast.setInputGainDb (gainsDb[b % 6]);

                    // The getters must be read after the setters above, or the reference would run
                    // on the previous block's settings.
                    referenceEnvelope = referenceFollow (mixed.data() + start, expected.data() + start, n, referenceEnvelope,
                                                         fast.getInputGain(), fast.getAttackCoefficient(),
                                                         fast.getReleaseCoefficient());

                    if (call == 2)
                    {
                        fast.process (input.left.data() + start, actual.data() + start, n);
                    }
                    else
                    {
                        const float* channels[] { input.left.data() + start, input.right.data() + start };
                        float* out[] { actual.data() + start };
                        fast.process (juce::dsp::AudioBlock<const float> (channels, 2, (size_t) n),
                                      juce::dsp::AudioBlock<float> (out, 1, (size_t) n), call == 1 ? 2 : 0, n);
                    }

                    // Stops the test at the first block whose final envelope differs, before the
                    // error spreads.
                    ASSERT_EQ (referenceEnvelope, fast.getEnvelope()) << "after sample " << start + n;
                    start += n;
                }

                EXPECT_EQ (expected, actual);
            }
    }
}
