/*
 * Runs the plate reverb's input stage on its own and checks three things: two channels leave it
 * identical, the pre-delay is exact to the sample, and the band limit adds no gain at a low sample
 * rate. Each buffer is processed in place, so anything needed from the input has to be read before
 * the pass.
 */
#include "dsp/effects/units/reverb/PlateReverbInput.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

TEST (PlateReverbInput, StereoLeavesWithEqualChannelsAndMonoStaysOnItsChannel)
{
    PlateReverbInput input;
    input.prepare ({ 48000.0, 256, 2 });

    juce::AudioBuffer<float> stereo (2, 1024);
    juce::Random random (5);
    // Each channel gets its own noise, so equal outputs cannot come from equal inputs.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < stereo.getNumSamples(); ++i)
            stereo.setSample (channel, i, random.nextFloat() - 0.5f);

    SignalTools::processInBlocks (input, stereo, 256);
    for (int i = 0; i < stereo.getNumSamples(); ++i)
        ASSERT_EQ (stereo.getSample (0, i), stereo.getSample (1, i)) << i;
    EXPECT_GT (SignalTools::rms (stereo, 0), 0.01f);

    PlateReverbInput mono;
    mono.prepare ({ 48000.0, 256, 1 });
    juce::AudioBuffer<float> one (1, 256);
    SignalTools::fillImpulse (one);
    SignalTools::processInBlocks (mono, one, 256);
    EXPECT_GT (SignalTools::rms (one, 0), 0.0f);
}

TEST (PlateReverbInput, PreDelayHoldsTheImpulseBackClampedToItsLine)
{
    struct Case { double sampleRate; float preDelay; int expected; };
    // The third case asks for far more than the line holds and gets 11466 samples, 0.52 s at 22.05
    // kHz; the last asks for 0.5 s at 192 kHz and keeps it whole.
    const Case cases[] { { 48000.0, 0.0f, 0 }, { 48000.0, 4800.0f, 4800 }, { 22050.0, 1.0e6f, 11466 },
                         { 192000.0, 96000.0f, 96000 } };

    for (const auto& c : cases)
    {
        PlateReverbInput input;
        input.setPreDelay (c.preDelay);
        input.prepare ({ c.sampleRate, 512, 2 });

        juce::AudioBuffer<float> buffer (2, c.expected + 1024);
        SignalTools::fillImpulse (buffer);
        SignalTools::processInBlocks (input, buffer, 512);

        int first = 0;
        // An output that stays silent ends the count at the buffer's length, 1024 past the
        // expected index, and fails below.
        while (first < buffer.getNumSamples() && buffer.getSample (0, first) == 0.0f)
            ++first;
        EXPECT_EQ (first, c.expected) << c.sampleRate << " " << c.preDelay;
    }
}

TEST (PlateReverbInput, BandLimitStaysBelowNyquistAtLowRates)
{
    // At 22.05 kHz a 12 kHz cutoff would pass Nyquist and turn the one-pole unstable; held
    // at 0.49 x the rate the stage stays a low-pass that never gains.
    PlateReverbInput input;
    for (int stage = 0; stage < 4; ++stage)
        input.setStageBypassed (stage, true);
    input.prepare ({ 22050.0, 512, 1 });

    for (const double hz : { 100.0, 5000.0, 10500.0 })
    {
        juce::AudioBuffer<float> buffer (1, 8192);
        double phase = 0.0;
        SignalTools::fillSine (buffer, hz, 22050.0, 0.5f, phase);
        // Starts at sample 4096, as the reading after the pass does, to leave the filter's
        // start-up out.
        const float before = SignalTools::rms (buffer, 0, 4096);
        SignalTools::processInBlocks (input, buffer, 512);

        EXPECT_TRUE (SignalTools::allFinite (buffer)) << hz;
        EXPECT_LE (SignalTools::rms (buffer, 0, 4096), before * 1.001f) << hz;
    }
}
