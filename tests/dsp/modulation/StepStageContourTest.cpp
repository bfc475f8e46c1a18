#include "tests/dsp/modulation/StageSpeeds.h"
#include "tests/dsp/modulation/reference/KernelSignals.h"
#include "tests/dsp/modulation/reference/StepContourReference.h"
#include "dsp/modulation/StepStage.h"

#include <gtest/gtest.h>

namespace
{
/** Stage after stage, each drawn through one of the six shapes with its own value, speed
    (steps per second from `stepRates`), run of 0 to 3 tied steps, gate and start, played in
    blocks of 1 to 64 samples (or of `fixedBlock`) until a while past its end: by the stage,
    or by the reference from the stage's start and increment. */
std::vector<float> playContours (double sampleRate, const std::vector<float>& stepRates,
                                 const std::vector<float>& values, bool reference, int fixedBlock = 0)
{
    juce::SharedResourcePointer<ShapeTables> tables;
    StepStage stage (*tables);
    stage.prepare ({ sampleRate, 512, 1 });
    stage.reset();

    juce::Random random (static_cast<juce::int64> (sampleRate) + 7);
    std::vector<float> out, scratch (512);
    int blockLength = 1;

    for (size_t k = 0; k < stepRates.size(); ++k)
    {
        StepStage::Settings settings;
        settings.shape = 1 + static_cast<int> (k % 6);
        settings.bipolar = k % 5 == 1;
        settings.value = values[k];
        settings.gate = k % 3 == 0 ? 1.0f : random.nextFloat();
        settings.chainLength = static_cast<int> (k % 4);
        settings.stepRate = stepRates[k];
        stage.start (settings, 0.3f * random.nextFloat());

        const double start = stage.getPhaseRamp().phase;
        const auto increment = static_cast<double> (stage.getPhaseRamp().rateRamp.getTargetValue());
        const float value = settings.bipolar ? settings.value - 0.5f : settings.value;
        const auto& table = tables->tables[static_cast<size_t> (4 + settings.shape)];
        const auto stageSamples = static_cast<int> (1.1 * (1.0 - start) / increment) + 1;

        for (int done = 0; done < stageSamples; done += blockLength)
        {
            blockLength = fixedBlock > 0 ? fixedBlock : 1 + (blockLength * 7 + 5) % 64;
            const int n = juce::jmin (blockLength, stageSamples - done);
            out.resize (out.size() + static_cast<size_t> (n));
            auto* to = out.data() + out.size() - static_cast<size_t> (n);

            if (reference)
                referenceStepContour (table, start, increment, static_cast<double> (done + 1), value,
                                      settings.gate < 1.0f, to, n);
            else
                stage.render (scratch.data(), to, n);
        }
    }

    return out;
}
} // namespace

// The drawn contour read in closed form from each interval's line against the table read at
// every rounded phase, sample by sample at 44.1, 48 and 96 kHz, over speeds that sweep, jump
// and wander and values from noise, a sine and steps: within -100 dB, silent from the same
// sample where the gate closes, and the same bits whether a stage runs in blocks of 1 to 64
// samples or of 512.
TEST (StepStageContour, FollowsTheTableReadAtEveryPhase)
{
    using namespace KernelSignals;
    constexpr int numStages = 24;

    std::vector<float> levels = sine (1.0, 0.13, numStages, 0.5f);
    for (auto& v : levels)
        v += 0.5f;
    // The values from a sine for the sweep, steps for the jumps and noise for the noise.
    const std::vector<float> values[] { levels, steppedPhases (numStages, 3), noise (numStages, 12) };
    const auto speeds = stageSpeeds (numStages, 11);

    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (size_t row = 0; row < speeds.size(); ++row)
        {
            const auto& [name, stepRates] = speeds[row];
            SCOPED_TRACE (name + " at " + std::to_string (rate));
            const auto reference = playContours (rate, stepRates, values[row], true);
            const auto fast = playContours (rate, stepRates, values[row], false);
            ASSERT_EQ (reference.size(), fast.size());

            EXPECT_LT (errorDb (reference, fast), -100.0);
            EXPECT_LT (peakErrorDb (reference, fast), -100.0);

            for (size_t i = 0; i < reference.size(); ++i)
                ASSERT_EQ (reference[i] == 0.0f, fast[i] == 0.0f) << i;

            EXPECT_EQ (fast, playContours (rate, stepRates, values[row], false, 512));
        }
}

// A stage of minutes (a slow clock and a run of tied steps), its counts in the millions:
// its late seconds follow the table read at every phase as closely as its first.
TEST (StepStageContour, StaysOnTheTableReadThroughMinutesOfOneStage)
{
    using namespace KernelSignals;
    const std::vector<float> slow { 0.005f }, value { 0.9f };

    for (double rate : { 44100.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        const auto reference = playContours (rate, slow, value, true, 64);
        const auto fast = playContours (rate, slow, value, false, 64);
        ASSERT_GT (reference.size(), static_cast<size_t> (120.0 * rate));

        // Ten seconds before the end (the last tenth is held there).
        const auto to = static_cast<std::ptrdiff_t> (0.85 * static_cast<double> (reference.size()));
        const auto from = to - static_cast<std::ptrdiff_t> (10.0 * rate);
        const std::vector<float> referenceEnd (reference.begin() + from, reference.begin() + to);
        const std::vector<float> fastEnd (fast.begin() + from, fast.begin() + to);
        EXPECT_LT (peakErrorDb (reference, fast), -100.0);
        EXPECT_LT (peakErrorDb (referenceEnd, fastEnd), -100.0);
    }
}
