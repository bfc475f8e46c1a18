#include "dsp/modulation/KwStepSeqEngine.h"
#include "dsp/common/ShapeTables.h"
#include "dsp/modulation/SwingWarp.h"
#include "tests/dsp/modulation/ClockedEngineRig.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
using namespace ClockedEngineRig;

constexpr float fullLevel = 0.9999999f;

// Synced 1/64 bar at 120 BPM and 48 kHz: one step lasts 1500 samples. After startClean,
// step k begins at sample 1500k - 1, and a stage entered there starts with it.
constexpr int stepLength = 1500;

int stageStart (int step) { return step == 0 ? 0 : stepLength * step - 1; }
int midStep (int step) { return stepLength * step + stepLength / 2; }

/** Step-sequencer unit 24 on a rig, synced to 1/64 bar, every step flat. */
struct StepSeqRig : ModRackRig
{
    StepSeqRig()
    {
        setRack ({ 24 });
        param ("h0", 1.0f);
        param ("j0", 13.0f);
    }

    void param (const juce::String& key, float value) { setKey (*this, "M_E0_" + key, value); }

    /** Per-step keys: the first letter for steps 0-9, the second from step 10 on. */
    void stepParam (const char* letters, int step, float value)
    {
        param (juce::String::charToString ((juce::juce_wchar) letters[step < 10 ? 0 : 1]) + juce::String (step % 10),
               value);
    }

    void stepValue (int step, float value) { stepParam ("lm", step, value); }
    void stepShape (int step, int shape) { stepParam ("st", step, (float) shape); }
    void tie (int step) { stepParam ("qr", step, 1.0f); }

    void everyStep (float value, int shape)
    {
        for (int k = 0; k < 16; ++k)
        {
            stepValue (k, value);
            stepShape (k, shape);
        }
    }

    /** Step k holds 0.05 (k + 1), so a flat output names its step. */
    void numberedSteps (int shape = 0)
    {
        for (int k = 0; k < 16; ++k)
        {
            stepValue (k, 0.05f * (float) (k + 1));
            stepShape (k, shape);
        }
    }

    StepSeqUnitRecord& record() { return modData.stepSeqUnits[0]; }
};

int stepNamedBy (float value) { return (int) std::lround (value / fullLevel / 0.05f) - 1; }

/** The contour of a stage that started at sample `start` at `position` and lasts `steps`
    steps, at sample i, through shape table 4 + shape. */
float contourAt (int i, int start, float position, float steps, int shape, float value)
{
    juce::SharedResourcePointer<ShapeTables> tables;
    const float phase = position + (float) (i - start + 1) / (steps * stepLength);
    const float y = shape == 0 ? 1.0f : tables->tables[(size_t) (4 + shape)].processSample (phase);
    return y * value * fullLevel;
}
} // namespace

TEST (KwStepSeqEngine, ShapesDrawTheStepValueUnipolarAndBipolar)
{
    for (int shape = 0; shape <= 6; ++shape)
    {
        for (bool bipolar : { false, true })
        {
            StepSeqRig rig;
            rig.everyStep (0.8f, shape);
            rig.param ("c0", bipolar ? 1.0f : 0.0f);
            startClean (rig);
            const auto out = capture (rig, 24, 3 * stepLength);

            // Shape 0 is flat: 0.8, or 0.3 when bipolar; the others scale the table by the
            // value (minus 0.5 when bipolar).
            const float value = bipolar ? 0.3f : 0.8f;
            for (int i : { 1650, 2250, 2850 })
                EXPECT_NEAR (out[(size_t) i], contourAt (i, stageStart (1), 0.0f, 1.0f, shape, value), 6.0e-3f)
                    << "shape " << shape << (bipolar ? " bipolar" : "") << " sample " << i;
        }
    }
}

TEST (KwStepSeqEngine, SequenceRunsFromTheFirstToTheLastStep)
{
    struct Row
    {
        const char* name;
        int first, last;
        bool damaged;   // written straight into the record, as a broken state could leave it
        int expectedFirst, expectedLast;
    };

    const Row rows[] {
        { "all sixteen", 0, 15, false, 0, 15 },   { "2 to 5", 2, 5, false, 2, 5 },
        { "0 to 4", 0, 4, false, 0, 4 },          { "one step", 7, 7, false, 7, 7 },
        { "below 0, above 15", -5, 40, true, 0, 15 }, { "both above 15", 20, 30, true, 15, 15 },
        { "last before first", 9, 4, true, 9, 9 },
    };

    for (const auto& row : rows)
    {
        StepSeqRig rig;
        rig.numberedSteps();
        if (row.damaged)
        {
            rig.record().firstStep = row.first;
            rig.record().lastStep = row.last;
        }
        else
        {
            rig.param ("d0", (float) row.first);
            rig.param ("e0", (float) row.last);
        }

        startClean (rig);
        const int numSteps = 21;   // past the end of the sixteen-step cycle
        // Up to the sample before step numSteps begins, so the last block ends in step numSteps - 1.
        const auto out = capture (rig, 24, numSteps * stepLength - 1);
        const int length = row.expectedLast - row.expectedFirst + 1;

        for (int j = 0; j < numSteps; ++j)
            EXPECT_EQ (stepNamedBy (out[(size_t) midStep (j)]), row.expectedFirst + j % length) << row.name << " step " << j;

        EXPECT_EQ (rig.record().displayStep.load(), row.expectedFirst + (numSteps - 1) % length) << row.name;
    }
}

TEST (KwStepSeqEngine, TiedStepsPlayOneStretchedStage)
{
    // Steps 3, 4 and 5 tied, gate 1: one stage of three steps with step 3's value and shape
    // (a rising line), then step 6 on its own.
    StepSeqRig rig;
    rig.numberedSteps (4);
    rig.stepShape (4, 0);
    rig.stepShape (5, 0);
    rig.tie (3);
    rig.tie (4);
    startClean (rig);
    const float v3 = 0.2f, v6 = 0.35f;

    const auto out = capture (rig, 24, midStep (5) + 1);
    EXPECT_NEAR (out[(size_t) midStep (2)], contourAt (midStep (2), stageStart (2), 0.0f, 1.0f, 4, 0.15f), 1.0e-3f);
    for (int step : { 3, 4, 5 })
        EXPECT_NEAR (out[(size_t) midStep (step)], contourAt (midStep (step), stageStart (3), 0.0f, 3.0f, 4, v3), 1.0e-3f)
            << step;
    EXPECT_EQ (rig.record().displayStep.load(), 3);

    const auto next = capture (rig, 24, stepLength);
    const int i = midStep (6) - (midStep (5) + 1);
    EXPECT_NEAR (next[(size_t) i], contourAt (midStep (6), stageStart (6), 0.0f, 1.0f, 4, v6), 1.0e-3f);
    EXPECT_EQ (rig.record().displayStep.load(), 6);
}

TEST (KwStepSeqEngine, EnteringATiedRunInItsMiddleStartsPartWay)
{
    // Steps 5..7 with 3-4-5 tied: step 5 is entered directly, so the stage of the run from
    // step 3 starts at 2/3 of its length, again each time the sequence wraps round to it.
    StepSeqRig rig;
    rig.numberedSteps (4);
    rig.tie (3);
    rig.tie (4);
    rig.param ("d0", 5.0f);
    rig.param ("e0", 7.0f);
    startClean (rig);
    const float v3 = 0.2f, v6 = 0.35f;

    const auto out = capture (rig, 24, 4 * stepLength - 1); // ends in step 3, before step 4 begins
    EXPECT_NEAR (out[(size_t) midStep (0)], contourAt (midStep (0), 0, 2.0f / 3.0f, 3.0f, 4, v3), 1.0e-3f);
    EXPECT_NEAR (out[(size_t) midStep (1)], contourAt (midStep (1), stageStart (1), 0.0f, 1.0f, 4, v6), 1.0e-3f);
    EXPECT_NEAR (out[(size_t) midStep (3)], contourAt (midStep (3), stageStart (3), 2.0f / 3.0f, 3.0f, 4, v3), 1.0e-3f);
    EXPECT_EQ (rig.record().displayStep.load(), 3);
}

TEST (KwStepSeqEngine, GateSetsHowLongAStageSounds)
{
    struct Row
    {
        float gate;
        bool tiedRun;      // steps 3-4-5 tied
        int window;        // samples counted from step 3's start
        int soundingSamples;
    };

    // A single step sounds 0.5 + 0.5 x gate steps, a run of three 2.5 + 0.5 x gate; a gate
    // outside 0..1 from a damaged state counts as its nearest end.
    const Row rows[] {
        { 0.0f, false, stepLength, 750 },  { 0.5f, false, stepLength, 1125 }, { 1.0f, false, stepLength, 1500 },
        { -3.0f, false, stepLength, 750 }, { 7.0f, false, stepLength, 1500 }, { 0.0f, true, 3 * stepLength, 3750 },
    };

    for (const auto& row : rows)
    {
        StepSeqRig rig;
        rig.everyStep (0.8f, 0);
        rig.param ("f0", row.gate);
        if (row.tiedRun)
        {
            rig.tie (3);
            rig.tie (4);
        }

        startClean (rig);
        const auto out = capture (rig, 24, stageStart (3) + row.window);

        int sounding = 0;
        for (int i = stageStart (3); i < stageStart (3) + row.window; ++i)
        {
            sounding += out[(size_t) i] != 0.0f ? 1 : 0;
            ASSERT_TRUE (out[(size_t) i] == 0.0f || std::abs (out[(size_t) i] - 0.8f * fullLevel) < 1.0e-6f) << i;
        }

        EXPECT_NEAR (sounding, row.soundingSamples, 3) << "gate " << row.gate << (row.tiedRun ? " tied" : "");
    }
}

TEST (KwStepSeqEngine, ShuffleLengthensTheFirstStepOfEachPair)
{
    StepSeqRig rig;
    rig.numberedSteps();
    rig.param ("n0", 1.0f);   // factor 1.49
    startClean (rig);
    const auto out = capture (rig, 24, 4 * stepLength);

    // Where the warped phase crosses each step boundary, from the warp itself.
    SwingWarp warp;
    warp.setSwing (1.0f);
    const double increment = 2.0 / 48000.0;
    for (int step = 1; step <= 3; ++step)
    {
        int change = 0;
        while (warp.warp ((float) ((change + 1) * increment)) < (float) step / 16.0f)
            ++change;

        int firstOfStep = 0;
        while (stepNamedBy (out[(size_t) firstOfStep]) < step)
            ++firstOfStep;

        EXPECT_NEAR (firstOfStep, change - 1, 2) << step;
    }

    // The pair boundary stays put; the first step of the pair lasts 1.49 steps.
    EXPECT_EQ (stepNamedBy (out[2200]), 0);
    EXPECT_EQ (stepNamedBy (out[2270]), 1);
    EXPECT_EQ (stepNamedBy (out[3010]), 2);
}

TEST (KwStepSeqEngine, LevelSmoothingAndJitter)
{
    // Steps alternate between 0.2 and 0.9, flat.
    auto run = [] (const char* key, float value)
    {
        StepSeqRig rig;
        for (int k = 0; k < 16; ++k)
            rig.stepValue (k, k % 2 == 0 ? 0.2f : 0.9f);
        rig.param (key, value);
        startClean (rig);
        return capture (rig, 24, 4 * stepLength);
    };

    const auto plain = run ("o0", 0.0f);
    const auto jitter = run ("o0", 1.0f);
    const auto halfLevel = run ("g0", 0.5f);
    const auto smoothed = run ("p0", 0.1f);

    float plainJump = 0.0f, smoothedJump = 0.0f;
    for (size_t i = 1; i < plain.size(); ++i)
    {
        ASSERT_EQ (jitter[i], plain[i]) << "jitter changes nothing, sample " << i;
        ASSERT_NEAR (halfLevel[i], plain[i] / fullLevel * 0.5f, 1.0e-6f) << i;
        plainJump = juce::jmax (plainJump, std::abs (plain[i] - plain[i - 1]));
        smoothedJump = juce::jmax (smoothedJump, std::abs (smoothed[i] - smoothed[i - 1]));
    }

    EXPECT_NEAR (plainJump, 0.7f, 1.0e-5f);
    EXPECT_LT (smoothedJump, 0.05f);
    EXPECT_NEAR (smoothed[(size_t) midStep (3) + 700], 0.9f, 0.02f);   // settles within the step
}
