#include "dsp/common/LinearRamp.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// The same bits, signed zeros told apart; any two NaNs alike (which NaN an addition of two
// gives depends on how the compiler orders its operands).
bool sameBits (float a, float b)
{
    return (std::isnan (a) && std::isnan (b)) || std::memcmp (&a, &b, sizeof (float)) == 0;
}

// Targets that make the sums cross binades (up and down, through zero), steps lost below a
// value's grid, ties between grid points, signed zeros, a value without a number and huge ones.
const float targets[] {
    0.0f, 1.0f, 0.3f, 0.70710677f, 1.4142135f, -0.0f, 1.0e-30f, -2.5f, 1000.0f,
    1000.0001f, 4096.0f, 4096.0f + 0.5f, 3.0e38f, -3.0e38f, 0.5f, 0.49999997f,
    std::numeric_limits<float>::quiet_NaN(), 0.125f, 0.0078125f, 1.0e-7f
};
} // namespace

// Through random targets, ramp lengths, resets, jumps and skips, every value the ramp hands
// out (one at a time or filled in runs of 1..150) has the bits of the framework's ramp's, and
// so does its state after each step.
TEST (LinearRamp, GivesTheFrameworksRampBitForBit)
{
    juce::Random random (17);
    std::vector<float> filled (160);

    for (int trial = 0; trial < 40; ++trial)
    {
        LinearRamp ours (trial % 3 == 0 ? 1.0f : 0.0f);
        juce::SmoothedValue<float> theirs (trial % 3 == 0 ? 1.0f : 0.0f);
        const int steps[] { 1, 2, 7, 8, 9, 64, 65, 220, 2205, 0 };
        const int firstSteps = steps[random.nextInt (10)];
        ours.reset (firstSteps);
        theirs.reset (firstSteps);

        for (int op = 0; op < 300; ++op)
        {
            const int what = random.nextInt (100);

            if (what < 30)
            {
                const float target = targets[random.nextInt ((int) std::size (targets))];
                ours.setTargetValue (target);
                theirs.setTargetValue (target);
            }
            else if (what < 33)
            {
                const int length = steps[random.nextInt (10)];
                ours.reset (length);
                theirs.reset (length);
            }
            else if (what < 35)
            {
                const float value = targets[random.nextInt ((int) std::size (targets))];
                ours.setCurrentAndTargetValue (value);
                theirs.setCurrentAndTargetValue (value);
            }
            else if (what < 40)
            {
                const int n = random.nextInt (80);
                ASSERT_TRUE (sameBits (ours.skip (n), theirs.skip (n))) << "trial " << trial << ", op " << op;
            }
            else if (what < 50)
            {
                ASSERT_TRUE (sameBits (ours.getNextValue(), theirs.getNextValue())) << "trial " << trial << ", op " << op;
            }
            else
            {
                const int n = what < 75 ? 1 + random.nextInt (16) : 1 + random.nextInt (150);
                ours.fill (filled.data(), (size_t) n);

                for (int i = 0; i < n; ++i)
                    ASSERT_TRUE (sameBits (filled[(size_t) i], theirs.getNextValue()))
                        << "trial " << trial << ", op " << op << ", sample " << i << " of " << n;
            }

            ASSERT_TRUE (sameBits (ours.getCurrentValue(), theirs.getCurrentValue())) << "trial " << trial << ", op " << op;
            ASSERT_TRUE (sameBits (ours.getTargetValue(), theirs.getTargetValue())) << "trial " << trial << ", op " << op;
            ASSERT_EQ (ours.isSmoothing(), theirs.isSmoothing()) << "trial " << trial << ", op " << op;
        }
    }
}

// Long ramps in fills of every length 1..N: the checked sums meet binade crossings, runs of
// 64 and the tails after them, and still give the serial sums to the landing. Three ramps are
// made where the closed form from + k r goes wrong and only the check keeps the sums: a step
// that rounds to -0 keeps a -0 start at -0 (where 0 + -0 gives +0); a step of -1.3 grid points
// from 1 + 3u (u = 2^-23) brings the closed form's third value down onto 1 itself, while the sum
// rounds to the finer grid below; a step of exactly 2.5 points from an odd point is a tie each
// time, rounding to even by turns up 3 and 2 points where the closed form goes 3.
TEST (LinearRamp, AFillInPiecesOfAnyLengthIsTheSampleBySampleRamp)
{
    struct Ramp { float from, to; int steps; };
    std::vector<Ramp> ramps;
    const std::pair<float, float> sweeps[] { { 0.0f, 1.0f }, { 1.0f, 0.0f }, { 0.3f, 1.4142135f },
                                             { -0.7f, 0.9f }, { 1.0e-3f, 2.0e-3f }, { 100.0f, 100.00001f },
                                             { -0.0f, -std::numeric_limits<float>::denorm_min() } };

    for (const auto& [from, to] : sweeps)
        for (const int steps : { 2205, 220, 9 })
            ramps.push_back ({ from, to, steps });

    const float u = std::ldexp (1.0f, -23);
    ramps.push_back ({ 1.0f + 3.0f * u, 1.0f - 1297.0f * u, 1000 });
    ramps.push_back ({ 1.0f + u, 1.0f + 2501.0f * u, 1000 });

    std::vector<float> filled (200);

    for (const auto& [from, to, steps] : ramps)
        for (int piece = 1; piece <= 130; ++piece)
        {
            LinearRamp ours (from);
            juce::SmoothedValue<float> theirs (from);
            ours.reset (steps);
            theirs.reset (steps);
            ours.setTargetValue (to);
            theirs.setTargetValue (to);

            for (int done = 0; done < steps + piece; done += piece)
            {
                ours.fill (filled.data(), (size_t) piece);

                for (int i = 0; i < piece; ++i)
                    ASSERT_TRUE (sameBits (filled[(size_t) i], theirs.getNextValue()))
                        << from << " to " << to << " over " << steps << " in pieces of " << piece << ", sample " << done + i;
            }

            ASSERT_FALSE (ours.isSmoothing());
        }
}
