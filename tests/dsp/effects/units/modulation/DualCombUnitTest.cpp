/*
 * Checks DualCombUnit mainly by its response to a single impulse on the left channel, which makes
 * each path visible by when and on which side it answers. CombRun sets delays, feedback and
 * coupling before it prepares the unit, and each case builds a new one so that no ringing carries
 * over. The tests cover the delay range, the coupling of the two combs, the crossing of channels
 * and the length of the tail.
 */
#include "dsp/effects/units/modulation/DualCombUnit.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
struct CombRun
{
    explicit CombRun (float coupling, bool cross = false, float feedback = 0.5f)
    {
        unit.time1 = 0.5f;
        unit.time2 = 0.3f;
        unit.crossFeedback = cross;
        unit.setFeedback (feedback);
        unit.setCoupling (coupling);
        unit.prepare ({ rate, 512, 2 });
    }

    /** Response to an impulse on the left only. */
    juce::AudioBuffer<float> leftImpulse (int length)
    {
        juce::AudioBuffer<float> buffer (2, length);
        buffer.clear();
        buffer.setSample (0, 0, 1.0f);
        SignalTools::processInBlocks (unit, buffer, 512);
        return buffer;
    }

    int samples (float seconds) const { return static_cast<int> (std::floor (seconds * rate)); }

    static constexpr double rate = 48000.0;
    DualCombUnit unit;
};
} // namespace

TEST (DualCombUnit, RangesStayInsideTheMemories)
{
    EXPECT_FLOAT_EQ (DualCombUnit::delaySeconds (0.0f, false), 0.001f);
    EXPECT_NEAR (DualCombUnit::delaySeconds (1.0f, false), 0.03504f, 0.0001f);
    EXPECT_NEAR (DualCombUnit::delaySeconds (1.0f, true), 0.30032f, 0.001f);
    // Even a value of 2, twice the top of the range checked above, must stay under half a second.
    EXPECT_LT (DualCombUnit::delaySeconds (2.0f, true), 0.5f);
}

TEST (DualCombUnit, UncoupledCombsAnswerOnlyThroughTheSecond)
{
    // The first comb's repeat comes T1 after the impulse; only the lattice lets it out.
    for (float coupling : { 0.0f, 0.5f })
    {
        CombRun run (coupling);
        const auto out = run.leftImpulse (4800);
        const int t1 = run.samples (DualCombUnit::delaySeconds (0.5f, false));
        const int t2 = run.samples (DualCombUnit::delaySeconds (0.3f, false));
        // Holds only if T2 is longer than 8 samples, which makes the early window below reach past
        // T1.
        ASSERT_LT (t1 + 4, t1 + t2 - 4);

        EXPECT_FLOAT_EQ (out.getSample (0, 0), 0.3f);
        // The window runs from T1 - 4 up to T1 + T2 - 8, so it takes in the first comb's repeat
        // but ends before the repeat that has passed through both combs.
        const float early = SignalTools::rms (out, 0, t1 - 4, t2 - 4);
        if (coupling == 0.0f)
            EXPECT_EQ (early, 0.0f);
        else
            EXPECT_GT (early, 1.0e-3f);

        EXPECT_GT (SignalTools::rms (out, 0, t1 + t2 - 4, 16), 1.0e-3f) << coupling;
    }
}

TEST (DualCombUnit, CrossFeedbackCarriesALeftInputToTheRight)
{
    for (bool cross : { false, true })
    {
        CombRun run (0.5f, cross);
        const auto out = run.leftImpulse (9600);
        const float right = SignalTools::rms (out, 1);
        if (cross)
            EXPECT_GT (right, 1.0e-3f);
        else
            EXPECT_EQ (right, 0.0f);
    }
}

TEST (DualCombUnit, FeedbackDrivesTheRinging)
{
    // Drive 0.3 at feedback 0 lets the ring die fast; 0.999 at 1 keeps it going.
    auto tail = [] (float feedback)
    {
        CombRun run (0.5f, false, feedback);
        const auto out = run.leftImpulse (48000);
        return SignalTools::rms (out, 0, 24000, 24000);
    };

    // 40 dB asks for a tail at least 100 times as strong, taken over the second half of the
    // one-second response.
    EXPECT_GT (SignalTools::decibels (tail (1.0f) / tail (0.0f)), 40.0f);
}
