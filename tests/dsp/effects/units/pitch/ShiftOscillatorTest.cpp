/*
 * Compares the oscillator's phase ramp, counted in cycles from 0 up to but not including 1, with a
 * closed formula, first at a settled frequency and then during the glide after a frequency change.
 */
#include "dsp/effects/units/pitch/ShiftOscillator.h"

#include <gtest/gtest.h>

TEST (ShiftOscillator, PhasesStepByTheFrequencyInEitherDirection)
{
    struct Case { float hz; double sampleRate; };
    const Case cases[] { { 100.0f, 48000.0 }, { -250.0f, 44100.0 }, { 0.0f, 48000.0 }, { 30.0f, 500.0 } };

    for (const auto& c : cases)
    {
        ShiftOscillator oscillator;
        oscillator.prepare (c.sampleRate);
        oscillator.setFrequency (c.hz);
        oscillator.reset(); // no glide from 0

        juce::AudioBuffer<float> buffer (2, 1000);
        juce::dsp::AudioBlock<float> block (buffer);
        oscillator.process (block);

        // At 500 Hz the 30 Hz case therefore steps by 30 / 1000 = 0.03 of a cycle, not 0.06.
        const double rate = juce::jmax (1000.0, c.sampleRate); // the floor of slow rates
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            double expected = c.hz * i / rate;
            // Wraps negative phases upwards too: -0.25 becomes 0.75.
            expected -= std::floor (expected);
            const double difference = std::abs (buffer.getSample (0, i) - expected);
            // Takes the shorter way round the cycle, so 0.99998 against 0.00002 counts as 0.00004
            // apart.
            EXPECT_LT (juce::jmin (difference, 1.0 - difference), 1.0e-4) << c.hz << " " << i;
            EXPECT_EQ (buffer.getSample (1, i), buffer.getSample (0, i));
            EXPECT_GE (buffer.getSample (0, i), 0.0f);
            EXPECT_LT (buffer.getSample (0, i), 1.0f);
        }
    }
}

TEST (ShiftOscillator, FrequencyGlidesOverTenMilliseconds)
{
    ShiftOscillator oscillator;
    oscillator.prepare (48000.0);
    // Without a reset the change glides from 0, and 960 samples hold the glide and as much steady
    // running.
    oscillator.setFrequency (480.0f);

    std::vector<float> phases (960);
    oscillator.process (phases.data(), (int) phases.size());

    // Over the 480-sample glide the phase advances half what the full rate would give.
    EXPECT_NEAR (phases[480], 0.5f * 480.0f * 480.0f / 48000.0f - std::floor (0.5f * 480.0f * 480.0f / 48000.0f), 0.01f);
    // After the glide the step is 480 / 48000 = 0.01; the phase is near 0.19 here, so no wrap
    // falls between the two samples.
    EXPECT_NEAR (phases[961 - 2] - phases[961 - 3], 0.01f, 1.0e-5f);
}
