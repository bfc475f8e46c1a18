/*
 * Feeds impulses, sines, noise and silence to the delay units and checks when echoes come, how
 * strong they are and how the wet path switches. Most tests build a DelayFixture, change its
 * record and run a buffer in place; a change between two runs takes effect in the later one, which
 * is how glides and ramps are provoked. An echo's time is read with peakIn and its level with
 * echoArea, both in samples, at 48 to the millisecond in the 48 kHz tests. DuckerStage,
 * ReverseBuffer and MultiTapDelayUnit are also driven directly, without a record.
 */
#include "dsp/effects/parts/DuckerStage.h"
#include "dsp/effects/parts/FxParamMapping.h"
#include "dsp/effects/units/delay/MultiTapDelayUnit.h"
#include "dsp/effects/units/delay/ReverseBuffer.h"
#include "dsp/effects/units/createEffectUnit.h"
#include "tests/dsp/effects/units/delay/DelayFixture.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>
#include <type_traits>

namespace
{
/** The 20 Hz high-pass of the loop takes about 2 % off an echo's area within its window. */
constexpr float areaTolerance = 0.035f;

/** Sum of a channel's samples within +-radius of an index: an echo's area, whatever the
    interpolation spread it over. */
float echoArea (const juce::AudioBuffer<float>& buffer, int channel, double at, int radius = 6)
{
    float sum = 0.0f;
    // A fractional time is rounded to the nearest sample: 183.83 ms is 8823.84 samples, so the sum
    // covers 8818 to 8830. Indices outside the buffer are skipped.
    const int centre = static_cast<int> (std::round (at));
    for (int i = centre - radius; i <= centre + radius; ++i)
        if (i >= 0 && i < buffer.getNumSamples())
            sum += buffer.getSample (channel, i);
    return sum;
}

/** Index of the largest magnitude of a channel within [start, end). */
int peakIn (const juce::AudioBuffer<float>& buffer, int channel, int start, int end)
{
    // The strict comparison keeps the earliest of equal peaks, and a silent range returns start.
    // The range itself is not checked, so it must lie within the buffer.
    int best = start;
    for (int i = start; i < end; ++i)
        if (std::abs (buffer.getSample (channel, i)) > std::abs (buffer.getSample (channel, best)))
            best = i;
    return best;
}
} // namespace

TEST (DelayFxEngine, EchoComesAtTheTimeTheRecordSets)
{
    // The expected time is in samples. A quarter note at 120 bpm lasts 0.5 s, or 24000 samples;
    // clock 1 makes it a triplet, two thirds of that (16000), and clock 2 dotted, one and a half
    // times (36000).
    struct Case { const char* name; bool sync; float time; int note; int clock; float bpm; double expected; };
    const Case cases[] {
        { "free 0.5", false, 0.5f, 0, 0, 120.0f, 183.83 * 48.0 },
        { "free 0 is 1 ms", false, 0.0f, 0, 0, 120.0f, 48.0 },
        { "1/4 at 120", true, 0.0f, 5, 0, 120.0f, 24000.0 },
        { "1/4 triplet", true, 0.0f, 5, 1, 120.0f, 16000.0 },
        { "1/4 dotted", true, 0.0f, 5, 2, 120.0f, 36000.0 },
        { "1/4 at 60", true, 0.0f, 5, 0, 60.0f, 48000.0 },
    };

    for (int type : { 1, 4, 5 })
    {
        for (const auto& c : cases)
        {
            // A new fixture for each case, so that no echo or glide is left from the one before.
            // The settings are written after the unit was connected, so the test relies on its
            // first block starting at the set time without a glide.
            DelayFixture f (type);
            f.record->sync = c.sync;
            f.record->time.base = c.time;
            f.record->syncNote.base = static_cast<float> (c.note);
            f.record->clock = c.clock;
            f.rig.fxData.hostTempo = c.bpm;
            f.rig.fxData.modDelay.modDepth.base = 0.0f;
            f.rig.fxData.multiTapDelay.spread.base = 1.0f; // the later taps at 2, 3 and 4 times

            // The modulated delay's width adds to the set time even at depth 0.
            const double expected = c.expected + (type == 4 ? FxParamMapping::modDelayWidthMs * 48.0 : 0.0);
            // The 2000 extra samples keep the search range below inside the buffer. For the 1 ms
            // case of type 5 that range ends at 248 and also holds the later taps at 96, 144 and
            // 192, so the first tap must not be weaker than they are.
            const auto out = f.impulseResponse (static_cast<int> (expected) + 2000);
            EXPECT_NEAR (peakIn (out, 0, 1, static_cast<int> (expected) + 200), expected, 1.0) << c.name << " type " << type;
            EXPECT_NEAR (echoArea (out, 0, expected), 1.0f, areaTolerance) << c.name << " type " << type;
        }
    }
}

TEST (DelayFxEngine, TimeChangeGlidesOverNineTenthsOfASecond)
{
    DelayFixture f (1);
    f.record->time.base = 0.5f; // 183.83 ms
    // A tenth of a second of silence makes the unit take up the old time first; without it there
    // would be nothing to glide from.
    juce::AudioBuffer<float> silence (2, 4800);
    silence.clear();
    f.run (silence);

    f.record->time.base = 0.0f; // 1 ms
    // 43200 samples, which puts the early impulse at 14400 and the late one at 48000. Their search
    // ranges of 9000 samples exceed the old delay of 8824 and do not overlap.
    const int glide = static_cast<int> (0.9 * 48000.0);

    // An impulse a third into the glide comes back between the old and the new time; one
    // after the glide at the new time.
    juce::AudioBuffer<float> buffer (2, glide + 24000);
    buffer.clear();
    const int early = glide / 3;
    const int late = glide + 4800;
    buffer.setSample (0, early, 1.0f);
    buffer.setSample (0, late, 1.0f);
    f.run (buffer);

    const int earlyEcho = peakIn (buffer, 0, early + 1, early + 9000) - early;
    // The bounds lie just inside the two end points, 48 and 8824 samples, so a jump straight to
    // the new time fails as surely as a delay that has not moved.
    EXPECT_GT (earlyEcho, 60);
    EXPECT_LT (earlyEcho, 8700);
    EXPECT_NEAR (peakIn (buffer, 0, late + 1, late + 9000) - late, 48, 1);
}

// The sign is the unexpected part: with invertFeedback off each repeat flips polarity. Echoes of a
// 0.01 impulse then have areas near 0.01, -0.006 and 0.0036, and with the flag on the same sizes
// are all positive.
TEST (DelayFxEngine, RepeatsScaleByTheFeedbackAndAlternateUnlessInverted)
{
    for (bool invert : { false, true })
    {
        DelayFixture f (1);
        f.record->time.base = 0.5f;
        f.record->feedback.base = 0.5f; // 60
        f.record->invertFeedback = invert;
        const double d = 183.83 * 48.0;
        // The small amplitude keeps the loop's tanh practically linear; near full scale it would
        // compress the repeats and the ratios would no longer be 0.6.
        const auto out = f.impulseResponse (static_cast<int> (4 * d) + 1000, 0.01f);

        const float first = echoArea (out, 0, d);
        // Each pass round the loop is expected to add one sample to the set time, hence the 1 here
        // and the 2 for the third echo.
        const float second = echoArea (out, 0, 2 * d + 1);
        const float third = echoArea (out, 0, 3 * d + 2);
        EXPECT_NEAR (first, 0.01f, 0.01f * areaTolerance);
        EXPECT_NEAR (second / first, invert ? 0.6f : -0.6f, 0.02f) << invert;
        EXPECT_NEAR (third / second, invert ? 0.6f : -0.6f, 0.02f) << invert;
    }
}

TEST (DelayFxEngine, PingPongPutsTheFirstEchoLeftOnlyAndSwapMovesIt)
{
    for (bool swap : { false, true })
    {
        DelayFixture f (1);
        f.record->time.base = 0.5f;
        f.record->pingPong = true;
        f.record->swapChannels = swap;
        const double d = 183.83 * 48.0;
        // The impulse is on both channels, so the sum entering the delay is 2 * 0.707, about 1.41.
        const auto out = f.impulseResponse (static_cast<int> (3 * d));
        const int first = swap ? 1 : 0;
        const int second = 1 - first;

        // The summed input is scaled by 0.707 on its way in.
        EXPECT_NEAR (echoArea (out, first, d), 2.0f * 0.707f, 2.0f * areaTolerance) << swap;
        EXPECT_NEAR (echoArea (out, second, d), 0.0f, 1.0e-6f) << swap;
        // The fixture sets the feedback to 0, yet this echo is as strong as the first: the
        // crossing from one side to the other is not scaled by the feedback.
        EXPECT_NEAR (echoArea (out, second, 2 * d), 2.0f * 0.707f, 2.0f * areaTolerance) << swap;
    }
}

TEST (DelayFxEngine, MultiTapTapsSpreadOverTheDelayTime)
{
    DelayFixture f (5);
    f.record->time.base = 0.5f;
    f.rig.fxData.multiTapDelay.spread.base = 0.5f;
    const double d = 183.83 * 48.0;
    // The control value goes through the same mapping as in the unit. The taps then lie at d, (1 +
    // h) d, (1 + 2h) d and (1 + 3h) d, the last of which sets the buffer length.
    const double h = FxParamMapping::multiTapSpread (0.5f);
    const auto out = f.impulseResponse (static_cast<int> ((1 + 3 * h) * d) + 1000);

    for (int tap = 0; tap < 4; ++tap)
    {
        const double at = (1.0 + tap * h) * d;
        // Each tap is expected at full level; the four do not share the level of one echo.
        EXPECT_NEAR (echoArea (out, 0, at), 1.0f, areaTolerance) << tap;
        EXPECT_NEAR (peakIn (out, 0, static_cast<int> (at) - 50, static_cast<int> (at) + 50), at, 1.5) << tap;
    }
}

TEST (DelayFxEngine, DuckingLowersTheWetSignalUnderLoudInputAndRecovers)
{
    // Echoes 1 s late: while the sine plays, its echo is ducked; after it stops, the echo of
    // its last moments comes back at full level once the ducker has released.
    struct Levels { float underInput, afterInput; };
    auto wetLevels = [] (float sensitivity)
    {
        DelayFixture f (1);
        f.record->time.base = 1.0f;
        f.record->duckSensitivity = sensitivity;
        f.rig.runSine (*f.unit, 440.0, 188, 0.5f); // about 2 s
        const float under = SignalTools::rms (f.rig.output, 0);

        juce::AudioBuffer<float> silence (2, 512);
        // 85 blocks are 43520 samples, less than the 48000 of the delay, so the last block still
        // holds an echo of the sine. From 94 blocks on the echo would be over and the level would
        // say nothing about the ducker.
        for (int b = 0; b < 85; ++b) // about 0.9 s
        {
            // The unit writes its output into this buffer, so without clearing, the echoes would
            // go back in as input and keep the ducker working.
            silence.clear();
            f.run (silence);
        }
        return Levels { under, SignalTools::rms (silence, 0) };
    };

    // Sensitivity 0 is the baseline. The ratios below compare two runs that differ only in this
    // setting, so the level of the echo itself cancels out.
    const auto plain = wetLevels (0.0f);
    const auto ducked = wetLevels (0.5f);
    EXPECT_GT (SignalTools::decibels (plain.underInput / ducked.underInput), 12.0f);
    // Makes sure there is an echo to recover, since the next ratio would mean little between two
    // near-silent blocks.
    EXPECT_GT (plain.afterInput, 0.1f);
    EXPECT_NEAR (SignalTools::decibels (ducked.afterInput / plain.afterInput), 0.0f, 1.0f);
}

TEST (DuckerStage, GainFallsUnderLoudInputAndRecoversAfterIt)
{
    DuckerStage ducker;
    ducker.prepare ({ 48000.0, 480, 2 });
    ducker.setSensitivity (0.5f);
    ducker.setReleaseSeconds (0.5f);
    juce::AudioBuffer<float> buffer (2, 480);

    double phase = 0.0;
    // One second of sine. The phase carries over from block to block, so the level detector sees a
    // continuous tone without clicks.
    for (int b = 0; b < 100; ++b)
    {
        SignalTools::fillSine (buffer, 440.0, 48000.0, 0.5f, phase);
        juce::dsp::AudioBlock<float> block (buffer);
        ducker.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
    EXPECT_LT (ducker.getGain (479), juce::Decibels::decibelsToGain (-12.0f));

    buffer.clear();
    // Four seconds, eight times the release set above, after which the gain must be back at unity
    // and not merely close to it.
    for (int b = 0; b < 400; ++b)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        ducker.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
    EXPECT_FLOAT_EQ (ducker.getGain (479), 1.0f);
}

TEST (ReverseBuffer, PlaysBackwardsInWindowsSilentAtTheirBoundaries)
{
    ReverseBuffer reverse;
    reverse.prepare ({ 44100.0, 512, 2 });
    const int L = reverse.getLength();
    ASSERT_EQ (L, 44100);

    // Each sample holds its position in the memory, so what comes out tells where it was read.
    juce::AudioBuffer<float> buffer (2, 2 * L);
    // The first pass fills the memory with its own indices; the second writes the same values
    // again, so a position still holds the same number whether it is read before or after being
    // overwritten.
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        for (int channel = 0; channel < 2; ++channel)
            buffer.setSample (channel, i, static_cast<float> (i % L));

    for (int start = 0; start < buffer.getNumSamples(); start += 512)
    {
        const int length = juce::jmin (512, buffer.getNumSamples() - start);
        reverse.process (juce::dsp::AudioBlock<float> (buffer).getSubBlock ((size_t) start, (size_t) length));
    }

    // Second pass: the reader runs backwards from the writer.
    for (int pos : { 1000, L / 4, L / 3, 3 * L / 4 - 7 })
    {
        // While the writer is at pos, the reader is at L - pos: for pos 1000 that is 43100. The
        // output is this value times the window, so it is divided by the window first, which only
        // works away from the window's zeros.
        const int f = L - pos;
        const float w = ReverseBuffer::windowShape (static_cast<float> (f) / static_cast<float> (L));
        EXPECT_NEAR (buffer.getSample (0, L + pos) / w, static_cast<float> (f), 0.02f * f) << pos;
    }

    // The memory holds large values where these two positions are read, so only the window can
    // bring the output to zero.
    for (int pos : { 0, L / 2 })
        EXPECT_NEAR (buffer.getSample (1, L + pos), 0.0f, 1.0e-3f) << pos;

    EXPECT_FLOAT_EQ (ReverseBuffer::windowShape (0.0f), 0.0f);
    EXPECT_FLOAT_EQ (ReverseBuffer::windowShape (0.5f), 0.0f);
    EXPECT_NEAR (ReverseBuffer::windowShape (0.25f), 1.0f, 1.0e-6f);
}

// Above unity feedback the noise can build up into a lasting oscillation that only the loop's
// saturation limits. A minute of silence as input gives it time to grow, and the largest sample of
// that minute is what is judged.
TEST (DelayFxEngine, FullFeedbackStaysBoundedThenDiesToExactZeros)
{
    for (bool pingPong : { false, true })
    {
        DelayFixture f (1);
        f.record->time.base = 0.2f;
        f.record->feedback.base = 1.0f; // the panel's 120: the loop may sing, within its tanh
        f.record->pingPong = pingPong;

        juce::AudioBuffer<float> buffer (2, 4800);
        juce::Random random (3);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 4800; ++i)
                buffer.setSample (ch, i, random.nextFloat() - 0.5f);
        f.run (buffer);

        float largest = 0.0f;
        for (int second = 0; second < 60; ++second)
        {
            for (int part = 0; part < 10; ++part)
            {
                buffer.clear();
                f.run (buffer);
                ASSERT_TRUE (SignalTools::allFinite (buffer)) << second;
                largest = juce::jmax (largest, buffer.getMagnitude (0, 4800));
            }
        }
        EXPECT_LT (largest, 4.0f) << pingPong;

        f.record->feedback.base = 0.0f;
        // Four seconds with the feedback closed. Only the last tenth of a second is examined, and
        // the comparison is exact, so even a tiny filter tail left circulating would fail.
        for (int part = 0; part < 40; ++part)
        {
            buffer.clear();
            f.run (buffer);
        }
        EXPECT_EQ (buffer.getMagnitude (0, 4800), 0.0f) << pingPong;
    }
}

TEST (DelayFxEngine, PowerAndLaneSwitchTheWetPathWithShortRamps)
{
    // A steady sine: once switched off the block comes out exactly as it went in.
    DelayFixture f (1);
    f.record->time.base = 0.2f;
    f.rig.runSine (*f.unit, 300.0, 20);
    EXPECT_GT (SignalTools::rms (f.rig.output, 0), 0.1f);

    f.record->power = false;
    // The switching ramp may still be audible at first, so the unit runs two blocks before the
    // output is compared exactly.
    f.rig.runSine (*f.unit, 300.0, 2);
    for (int i = 0; i < f.rig.output.getNumSamples(); ++i)
        ASSERT_EQ (f.rig.output.getSample (0, i), f.rig.input.getSample (0, i)) << i;

    // On a control-sequencer lane the unit follows the lane's gate from its event on.
    f.record->power = true;
    f.record->lane = 2;
    f.rig.gateData.ctrlSeqPower = true;
    GateCtrlSeqData::LaneStates states {};
    // Lane 2 of the record is entry 1 of the states. The entry holds the sample within the block
    // at which the gate changes and its new state, here closed from sample 100.
    states[1] = { 100, false };
    f.rig.gateData.setLaneStates (states);
    f.rig.runSine (*f.unit, 300.0, 2);
    for (int i = 0; i < f.rig.output.getNumSamples(); ++i)
        ASSERT_EQ (f.rig.output.getSample (0, i), f.rig.input.getSample (0, i)) << i;

    states[1] = { 100, true };
    f.rig.gateData.setLaneStates (states);
    f.rig.runSine (*f.unit, 300.0, 1);
    // The gate opens at sample 100, so sample 99 must still be the exact input, while by the end
    // of the block the wet path must be heard.
    EXPECT_EQ (f.rig.output.getSample (0, 99), f.rig.input.getSample (0, 99));
    EXPECT_NE (f.rig.output.getSample (0, 511), f.rig.input.getSample (0, 511));
}

TEST (DelayFxEngine, StartsAtTheRecordsMixWithoutFadingTheDryIn)
{
    // Before the first echo (183.83 ms) a new unit passes the dry signal at its mix gain
    // (square-root rule: sqrt (1 - mix)) from its first sample on.
    for (const int type : { 1, 5 })
    {
        DelayFixture f (type);
        f.record->mix.base = 0.3f;
        // The fixture connected the unit while the mix was still 1. Connecting it again after the
        // change tests a start at 0.3 instead of a ramp down from 1.
        f.rig.connect (*f.unit);

        // 4800 samples are 100 ms, so the buffer ends before the first echo. With a constant input
        // of 1, each output sample is the dry gain itself, about 0.837.
        juce::AudioBuffer<float> buffer (2, 4800);
        for (int channel = 0; channel < 2; ++channel)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 1.0f, buffer.getNumSamples());
        f.run (buffer);

        for (int i = 0; i < buffer.getNumSamples(); i += 100)
            ASSERT_NEAR (buffer.getSample (0, i), std::sqrt (0.7f), 1.0e-5f) << "type " << type << " sample " << i;
    }
}

TEST (DelayFxEngine, OneChannelPingPongRunsPerChannelAndFurtherChannelsPass)
{
    // One channel: its own echo, whole (at the input's -0.6 dB). Three: channels 0 and 1
    // ping-pong (their sum, times 0.707, on the left first), channel 2 passes.
    struct Case { int channels; float firstEcho; };
    // The input control of 0.9 gives 0.9 * 66 - 60 = -0.6 dB, a factor of about 0.93. With three
    // channels the first echo is therefore 2 * 0.707 * 0.93, about 1.31.
    for (const Case c : { Case { 1, 0.93f }, Case { 3, 2.0f * 0.707f * 0.93f } })
    {
        // DelayFixture is not used because it connects the unit in its constructor, and the
        // channel count has to be in the spec before that.
        EngineRig rig (48000.0, 512);
        rig.spec.numChannels = (juce::uint32) c.channels;
        auto& record = rig.fxData.simpleDelay;
        record.sync = false;
        record.time.base = 0.0f; // 1 ms
        record.mix.base = 1.0f;
        record.feedback.base = 0.0f;
        record.lowPass.base = 1.0f;
        record.inputGain.base = 0.9f;
        record.pingPong = true;
        auto unit = createEffectUnit (1, &rig.fxData, &rig.modData, &rig.gateData);
        rig.connect (*unit);

        juce::AudioBuffer<float> buffer (c.channels, 512);
        buffer.clear();
        for (int ch = 0; ch < c.channels; ++ch)
            buffer.setSample (ch, 0, 1.0f);
        juce::dsp::AudioBlock<float> block (buffer);
        unit->process (juce::dsp::ProcessContextReplacing<float> (block));

        EXPECT_NEAR (echoArea (buffer, 0, 48), c.firstEcho, 0.03f) << c.channels;
        if (c.channels == 3)
        {
            // Must be exact even though the mix is all wet: the channel keeps its impulse at
            // sample 0 and gets no echo after it.
            EXPECT_EQ (buffer.getSample (2, 0), 1.0f);
            EXPECT_EQ (buffer.getMagnitude (2, 1, 511), 0.0f);
        }
    }
}

TEST (MultiTapDelayUnit, SpreadZeroPutsAllTapsOnTheDelay)
{
    MultiTapDelayUnit unit;
    // The unit is used without a record, so its inputs are set directly in milliseconds and hertz,
    // before prepare. 10 ms at 48 kHz is 480 samples.
    unit.inputs.leftDelayMs = unit.inputs.rightDelayMs = 10.0f;
    unit.inputs.highPassHz = 1.0f;
    unit.inputs.lowPassHz = 20000.0f;
    unit.spread = 0.0f;
    unit.prepare ({ 48000.0, 1024, 2 });

    juce::AudioBuffer<float> buffer (2, 1024);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);
    juce::dsp::AudioBlock<float> block (buffer);
    unit.process (juce::dsp::ProcessContextReplacing<float> (block));

    // Four taps of the one impulse, all 480 samples on, and nothing later.
    EXPECT_EQ (SignalTools::peakIndex (buffer, 0), 480);
    // The taps add up without being scaled by their number, so four coinciding echoes of a unit
    // impulse have an area of 4.
    EXPECT_NEAR (echoArea (buffer, 0, 480), 4.0f, 4.0f * areaTolerance);
    EXPECT_LT (buffer.getMagnitude (0, 500, 524), 1.0e-3f);
}
