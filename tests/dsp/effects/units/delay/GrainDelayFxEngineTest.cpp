#include "dsp/effects/units/delay/GrainDelayFxEngine.h"
#include "tests/dsp/effects/units/delay/DelayFixture.h"

#include <gtest/gtest.h>

namespace
{
/** Pitch of the wet output of a 440 Hz sine, 12 semitones up, with the shifter at a position. */
struct GrainCase
{
    explicit GrainCase (int position, float feedback) : f (2)
    {
        auto& r = f.rig.fxData.grainDelay;
        f.record->time.base = 0.3f;
        f.record->feedback.base = feedback;
        r.shifterOn = true;
        r.shiftPosition = position;
        r.tune.base = 12.0f;
        r.fine.base = 0.5f;
        r.grainLength.base = 0.3f;
        r.pitchRandom.base = 0.0f;
    }

    double pitch (double seconds)
    {
        f.rig.runSine (*f.unit, 440.0, static_cast<int> (seconds * 48000.0 / 512.0), 0.3f);
        juce::AudioBuffer<float> last (2, 16384);
        last.clear();
        for (int i = 0; i < 32; ++i)
        {
            f.rig.runSine (*f.unit, 440.0, 1, 0.3f);
            last.copyFrom (0, i * 512, f.rig.output, 0, 0, 512);
        }
        return SignalTools::peakFrequency (last, 0, 48000.0);
    }

    DelayFixture f;
};
} // namespace

TEST (GrainDelayFxEngine, ShifterOnTheOutputShiftsEveryEcho)
{
    GrainCase c (0, 0.0f);
    EXPECT_NEAR (c.pitch (0.5), 880.0, 0.03 * 880.0);
}

TEST (GrainDelayFxEngine, ShifterInTheFeedbackPathLeavesTheFirstEchoAlone)
{
    // Without feedback only the first echo sounds, and it is not shifted.
    GrainCase plain (1, 0.0f);
    EXPECT_NEAR (plain.pitch (0.5), 440.0, 0.03 * 440.0);

    // With feedback the repeats come back shifted: energy appears an octave up.
    GrainCase looped (1, 0.6f);
    looped.pitch (1.0);
    const auto& out = looped.f.rig.output;
    float up = 0.0f;
    for (double f = 860.0; f <= 900.0; f += 5.0)
        up = juce::jmax (up, SignalTools::toneAmplitude (out, 0, f, 48000.0));
    EXPECT_GT (up, 0.2f * SignalTools::toneAmplitude (out, 0, 440.0, 48000.0));
}
