/*
 * Checks four building blocks of the modulation effects by feeding them known signals and
 * comparing the output with values worked out by hand. The tanh drive, the LFO and the circular
 * memory are tested alone; the chorus is tested first with still taps, whose delay can be
 * computed, then in a chain with the drive. That last test looks for finite output and no
 * allocation instead of exact samples. Where a part has settings, they are made before prepare(),
 * so checks on early samples rely on them being in force from the start.
 */
#include "dsp/effects/parts/CircularMemory.h"
#include "dsp/effects/units/modulation/DualTapChorus.h"
#include "dsp/effects/parts/TanhDriveStage.h"
#include "dsp/effects/parts/TwoChannelLfoBlock.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>
#include <limits>

TEST (TanhDriveStage, DriveSpansUnityToTwelveDecibels)
{
    // The gain 3.98107 is 10^(12/20), which is 12 dB at full drive.
    struct Case { float drive; float gain; };
    for (const auto& c : { Case { 0.0f, 1.0f }, Case { 1.0f, 3.98107f } })
    {
        TanhDriveStage stage;
        stage.setDrive (c.drive);
        stage.prepare (48000.0);

        juce::AudioBuffer<float> in (2, 8), out (2, 8);
        for (int i = 0; i < 8; ++i)
            in.setSample (0, i, -1.0f + 0.25f * (float) i), in.setSample (1, i, 0.1f * (float) i);
        stage.process (juce::dsp::AudioBlock<const float> (in), juce::dsp::AudioBlock<float> (out));

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 8; ++i)
                ASSERT_NEAR (out.getSample (ch, i), std::tanh (c.gain * in.getSample (ch, i)), 1.0e-5f) << c.drive;
    }
}

TEST (TwoChannelLfoBlock, EachChannelRunsAtTheRateTimesItsFactor)
{
    TwoChannelLfoBlock lfo;
    // The rate counts cycles per sample, and the step is added before the value is written: ten
    // steps of 0.01 give 0.1 at index 9, and the factor 2 makes that 0.2 on channel 1.
    lfo.setRate (0.01f);
    lfo.setChannelFactor (1, 2.0f);
    lfo.setWaveform (2); // ramp: the waveform is the phase itself
    lfo.prepare (48000.0);

    juce::AudioBuffer<float> buffer (2, 40);
    lfo.process (juce::dsp::AudioBlock<float> (buffer));
    EXPECT_NEAR (buffer.getSample (0, 9), 0.1f, 1.0e-5f);
    EXPECT_NEAR (buffer.getSample (1, 9), 0.2f, 1.0e-5f);
    EXPECT_NEAR (buffer.getSample (1, 39), 0.8f, 1.0e-4f); // wrapped once
}

TEST (CircularMemory, HoldsOneAndAHalfSecondsWithItsPointers)
{
    CircularMemory memory;
    memory.prepare ({ 44100.0, 512, 2 });
    // 1.5 s at 44100 Hz is 66150 samples, plus one; last is therefore an element inside the memory
    // and can be written below.
    EXPECT_EQ (memory.getLength(), 66151);
    EXPECT_EQ (memory.getNumChannels(), 2);

    for (int c = 0; c < 2; ++c)
    {
        const auto& p = memory.getPointers (c);
        EXPECT_EQ (p.last - p.first, 66150);
        EXPECT_EQ (p.last - p.beforeLast, 1);
        *p.last = 1.0f;
    }
    memory.clear();
    EXPECT_EQ (*memory.getPointers (1).last, 0.0f);
}

TEST (DualTapChorus, SteadyTapsReadAtBasePlusWidthAndAverage)
{
    DualTapChorus chorus;
    chorus.setDepth (0.0f);
    chorus.setBaseDelay (5.0f);
    chorus.setToneCutoffs (1.0f, 24000.0f);
    chorus.prepare ({ 48000.0, 256, 2 });

    juce::AudioBuffer<float> buffer (2, 1024);
    SignalTools::fillImpulse (buffer);
    SignalTools::processInBlocks (chorus, buffer, 256);

    // The index must stay below the buffer's 1024 samples, so the modulation width has to remain
    // under about 16.3 ms. Two taps landing together would peak at 2 if they were summed; a peak
    // near 1 shows the average.
    const int expected = (int) ((5.0f + DualTapChorus::modulationWidthMs) * 48.0f);
    for (int c = 0; c < 2; ++c)
    {
        EXPECT_EQ (SignalTools::peakIndex (buffer, c), expected);
        EXPECT_NEAR (buffer.getSample (c, expected), 1.0f, 0.05f); // the low-pass near Nyquist softens it
    }
}

TEST (DualTapChorus, EveryRateStaysFiniteThroughBurstsAndAnyBlockLengthAndAllocatesNothing)
{
    for (const double rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        for (const float setting : { 0.0f, 1.0f })
        {
            DualTapChorus chorus;
            for (int lfo = 0; lfo < DualTapChorus::numLfos; ++lfo)
                chorus.setRate (lfo, setting * 20.0f);
            chorus.setDepth (setting);
            chorus.setBaseDelay (setting * 40.0f);
            chorus.setMix (setting);
            chorus.setToneCutoffs (20.0f + setting * 1000.0f, 800.0f + setting * 19200.0f);
            chorus.prepare ({ rate, 512, 2 });

            TanhDriveStage drive;
            drive.setDrive (setting);
            drive.prepare (rate);

            juce::Random random (11);
            juce::AudioBuffer<float> buffer (2, 4096);
            std::size_t allocations = 0;
            const int lengths[] { 1, 7, 512, 4096, 300 };

            for (int round = 0; round < 40; ++round)
            {
                // The 4096-sample rounds exceed the 512 given to prepare() on purpose.
                const int n = lengths[round % 5];
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < n; ++i)
                        buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);
                // Bursts fall in rounds 0, 3, 6 and 9, with lengths 1, 4096, 7 and 300. Rounds 10
                // to 19 are clean and give the states time to recover before output is checked.
                if (round < 10 && round % 3 == 0)
                {
                    buffer.setSample (0, 0, std::numeric_limits<float>::quiet_NaN());
                    buffer.setSample (1, n - 1, 1.0e30f);
                }

                juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), 2, (size_t) n);
                {
                    // The counter lives just around the two process calls, which keeps setup and
                    // assertions outside its scope.
                    AllocationCounter counter;
                    chorus.process (juce::dsp::ProcessContextReplacing<float> (block));
                    drive.process (block, block);
                    allocations += counter.count();
                }

                if (round >= 20)
                {
                    ASSERT_TRUE (SignalTools::allFinite (buffer)) << rate << " " << setting;
                }
            }
            EXPECT_EQ (allocations, 0u) << rate;
        }
    }
}
