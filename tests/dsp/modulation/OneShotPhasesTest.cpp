#include "tests/dsp/modulation/StageSpeeds.h"
#include "tests/dsp/modulation/reference/KernelSignals.h"
#include "tests/dsp/modulation/reference/OneShotPhasesReference.h"
#include "dsp/modulation/StepStage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace
{
/** Stage after stage, as the step sequencer starts them: each from its own position at its
    own speed (steps per second from a sine sweep, noise or a pattern of slow and fast, over
    runs of 0 to 3 tied steps and gates 0..1), run in blocks of 1 to 64 samples (or of
    `fixedBlock`) until it has been held at its end for a while. Returns the phases of every
    sample. */
std::vector<float> stagePhases (double sampleRate, const std::vector<float>& stepRates, bool reference,
                                int fixedBlock = 0)
{
    constexpr double end = 0.9999f;
    std::vector<float> phases;
    juce::Random random (static_cast<juce::int64> (sampleRate));
    int blockLength = 1;

    for (size_t stage = 0; stage < stepRates.size(); ++stage)
    {
        const double steps = static_cast<double> (stage % 4) + 0.5 + 0.5 * random.nextDouble();
        const double increment = stepRates[stage] / steps / sampleRate;
        const double start = 0.3 * random.nextDouble();
        double phase = start;
        const auto stageSamples = static_cast<int> (1.2 * (end - phase) / increment) + 1;
        phases.reserve (phases.size() + static_cast<size_t> (stageSamples));

        for (int done = 0; done < stageSamples; done += blockLength)
        {
            blockLength = fixedBlock > 0 ? fixedBlock : 1 + (blockLength * 7 + 5) % 64;
            const int n = juce::jmin (blockLength, stageSamples - done);
            const auto first = phases.size();
            phases.resize (first + static_cast<size_t> (n));
            auto* out = phases.data() + first;

            if (reference)
                phase = referenceOneShotPhases (phase, increment, end, out, n);
            else
                oneShotPhases (start, increment, end, static_cast<double> (done), out, n);
        }
    }

    return phases;
}
} // namespace

// The stage's phases in closed form against the running sum they replaced, sample by sample
// at 44.1, 48 and 96 kHz, over speeds that sweep, jump and wander: within -100 dB, held at the
// end from the same sample, which is where a gated stage falls silent, and, like the running
// sum, the same bits whether a stage runs in blocks of 1 to 64 samples or of 512.
TEST (OneShotPhases, FollowTheRunningSumTheyReplaced)
{
    using namespace KernelSignals;

    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (const auto& [name, stepRates] : stageSpeeds (24, 5))
        {
            SCOPED_TRACE (std::string (name) + " at " + std::to_string (rate));
            const auto reference = stagePhases (rate, stepRates, true);
            const auto fast = stagePhases (rate, stepRates, false);
            ASSERT_EQ (reference.size(), fast.size());

            EXPECT_LT (errorDb (reference, fast), -100.0);
            EXPECT_LT (peakErrorDb (reference, fast), -100.0);

            for (size_t i = 0; i < reference.size(); ++i)
                ASSERT_EQ (reference[i] >= 0.9999f, fast[i] >= 0.9999f) << i;

            EXPECT_EQ (fast, stagePhases (rate, stepRates, false, 512));
        }
}

// The block form, eight or four phases a step with their sample counts in the lanes, gives
// each sample the bits of the one-phase closed form at its count: at every length up to 72
// (whole steps, the four-phase step and the tail), late in a long stage, past its end, and
// with an increment that is not a number.
TEST (OneShotPhases, EachIsTheOnePhaseClosedFormAtItsSample)
{
    constexpr double end = 0.9999f;
    std::vector<float> out (72);

    for (double increment : { 1.0e-7, 3.1e-4, 0.021, 0.3, std::numeric_limits<double>::quiet_NaN() })
        for (double start : { 0.0, 0.4 })
            for (double stepsBefore : { 0.0, 37.0, 10000003.0 })
                for (int n = 1; n <= 72; ++n)
                {
                    oneShotPhases (start, increment, end, stepsBefore, out.data(), n);

                    for (int i = 0; i < n; ++i)
                    {
                        const auto expected = static_cast<float> (
                            oneShotPhaseAt (start, increment, end, stepsBefore + static_cast<double> (i + 1)));
                        ASSERT_EQ (0, std::memcmp (&expected, &out[static_cast<size_t> (i)], sizeof (float)))
                            << "increment " << increment << ", start " << start << ", after " << stepsBefore
                            << ", n " << n << ", sample " << i;
                    }
                }
}
