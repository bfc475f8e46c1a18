/*
 * Drives a phase ramp with known rates and compares the phases it writes, then checks the function
 * that turns phases into waveform values. The tests prepare the ramp first and then set rate,
 * phase or offset directly, since these persist between process calls. A call advances the phase
 * by the rate, in cycles per sample, before it writes a sample, so the first output is already one
 * step on.
 */
#include "dsp/common/PhaseRamp.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{
// The block is a view of the buffer, so the buffer must be declared first: members are initialised
// in that order.
struct PhaseBlock
{
    juce::AudioBuffer<float> buffer { 1, 64 };
    juce::dsp::AudioBlock<float> block { buffer };
    float operator[] (int i) const { return buffer.getSample (0, i); }
};
} // namespace

TEST (PhaseRamp, FreeRunningWrapsPhaseAndOffset)
{
    PhaseRamp ramp;
    ramp.prepare ({ 48000.0, 64, 1 });
    ramp.rateRamp.setCurrentAndTargetValue (0.2f);
    // 0.9 + 0.2 wraps to 0.1. The offset is added only to the output, 0.35, and not to the stored
    // phase.
    ramp.phase = 0.9f;
    ramp.setPhaseOffset (0.25f);

    PhaseBlock out;
    EXPECT_TRUE (ramp.process (out.block, 1));
    EXPECT_NEAR (ramp.phase, 0.1f, 1.0e-6f);
    EXPECT_NEAR (out[0], 0.35f, 1.0e-6f);

    ramp.setPhaseOffset (3.0f);
    EXPECT_FLOAT_EQ (ramp.phaseOffset, 0.9999f);
}

TEST (PhaseRamp, MovingRateStepsThroughTheRampAndStaysInRange)
{
    PhaseRamp ramp;
    ramp.prepare ({ 1000.0, 64, 1 }); // 5 steps of ramp
    ramp.rateRamp.setTargetValue (0.5f);

    PhaseBlock out;
    // The rate climbs by 0.1 a sample and reaches 0.5 at the fifth, so eight samples cover both
    // the glide and the steady rate.
    ramp.process (out.block, 8);

    EXPECT_NEAR (out[0], 0.1f, 1.0e-6f);        // first step: 0.1
    EXPECT_NEAR (out[1], 0.3f, 1.0e-6f);        // then 0.2 more
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_GE (out[i], 0.0f);
        EXPECT_LE (out[i], 1.0f);
    }
}

TEST (PhaseRamp, OneShotHoldsAtItsEndAndFinishes)
{
    PhaseRamp ramp;
    ramp.prepare ({ 48000.0, 64, 1 });
    ramp.rateRamp.reset (0);
    ramp.rateRamp.setCurrentAndTargetValue (0.3f);
    ramp.oneShot = true;

    PhaseBlock out;
    ramp.process (out.block, 2);
    EXPECT_FALSE (ramp.finished);

    // The phase stands at 0.6 here: the next sample is 0.9, and the one after would be 1.2, so it
    // is held at 0.9999 from out[1] on.
    ramp.process (out.block, 4);
    EXPECT_FLOAT_EQ (out[1], 0.9999f);
    EXPECT_FLOAT_EQ (out[3], 0.9999f);
    EXPECT_TRUE (ramp.finished);

    ramp.reset();
    EXPECT_FALSE (ramp.finished);
    EXPECT_EQ (ramp.phase, 0.0f);
}

TEST (PhaseRamp, TempoAndEmptyOrOversizedCalls)
{
    PhaseRamp ramp;
    ramp.prepare ({ 44100.0, 64, 1 });
    ramp.setTempo (5.0f);
    // A tempo of 5 is raised to 10, and a beat at 10 a minute lasts 6 seconds.
    EXPECT_FLOAT_EQ (ramp.tempo, 10.0f);
    EXPECT_FLOAT_EQ (ramp.samplesPerBeat, 44100.0f * 6.0f);

    PhaseBlock out;
    out.buffer.clear();
    ramp.rateRamp.setCurrentAndTargetValue (0.01f);
    ramp.process (out.block, 0);
    EXPECT_EQ (out[0], 0.0f);

    AllocationCounter counter;
    ramp.process (out.block, 10000); // longer than the block: clipped to it
    EXPECT_EQ (counter.count(), 0u);
    // 64 steps of 0.01 make 0.64, which also shows that the empty call left the phase at 0.
    EXPECT_NEAR (out[63], 0.64f, 1.0e-4f);
}

TEST (PhaseToWaveform, ShapesAtTheirCharacteristicPhases)
{
    struct Case { int shape; float phase; float y; };
    // Some phases sit on either side of a jump: shape 5 goes from 0 at 0.49 to 1 at 0.5. Those of
    // shape 7 fall in successive quarters of the cycle and give its four levels.
    const Case cases[] {
        { 0, 0.0f, 0.0f }, { 0, 0.5f, 1.0f }, { 0, 0.25f, 0.5f },
        { 1, 0.25f, 0.5f }, { 1, 0.5f, 1.0f }, { 1, 0.75f, 0.5f },
        { 2, 0.3f, 0.3f },
        { 3, 0.43f, 0.43f / (0.43f + 1.0f) },
        { 4, 0.2f, 0.371428f }, { 4, 0.5f, 0.5f }, { 4, 0.9f, 0.8142866f },
        { 5, 0.49f, 0.0f }, { 5, 0.5f, 1.0f },
        { 6, 0.3f, 0.0f }, { 6, 0.5f, 0.5f }, { 6, 0.9f, 1.0f },
        { 7, 0.2f, 0.0f }, { 7, 0.4f, 1.0f / 3.0f }, { 7, 0.6f, 2.0f / 3.0f }, { 7, 0.8f, 1.0f },
        { 8, 0.3f, 0.3f }, { -1, 0.3f, 0.3f }, // unknown shapes leave the phase
    };

    for (bool invert : { false, true })
        for (const auto& c : cases)
        {
            // One float serves as a block of one channel and one sample, so the phase is
            // overwritten by its result.
            float value = c.phase;
            float* channels[] { &value };
            phaseToWaveform (juce::dsp::AudioBlock<float> (channels, 1, 1), c.shape, invert);

            // Inverting mirrors a known shape as 1 - y, but an unknown one ignores it: 0.3 stays
            // 0.3.
            const bool known = c.shape >= 0 && c.shape <= 7;
            const float expected = (invert && known) ? 1.0f - c.y : c.y;
            EXPECT_NEAR (value, expected, 1.0e-5f) << "shape " << c.shape << " at " << c.phase << " invert " << invert;
        }
}

// A phase set from a position or a rate without a number would stay without one, free-running
// or one-shot: the block starts the cycle again instead.
TEST (PhaseRamp, APhaseWithoutANumberStartsTheCycleAgain)
{
    for (bool oneShot : { false, true })
        for (double bad : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
        {
            PhaseRamp ramp;
            ramp.prepare ({ 48000.0, 64, 1 });
            ramp.oneShot = oneShot;
            ramp.rateRamp.setCurrentAndTargetValue (0.01f);
            ramp.phase = bad;

            PhaseBlock out;
            ramp.process (out.block, 64);
            // One step from 0 gives 0.01. For a one-shot this also tells a restart from being held
            // at the end.
            EXPECT_NEAR (out[0], 0.01f, 1.0e-6f) << oneShot << " " << bad;
            EXPECT_NEAR (ramp.phase, 0.64, 1.0e-5) << oneShot << " " << bad;
        }
}
