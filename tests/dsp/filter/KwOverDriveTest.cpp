#include "dsp/filter/KwOverDrive.h"

#include <gtest/gtest.h>

TEST (KwOverDrive, GainsMatchTheDriveConstants)
{
    struct Case { float amount; float preGain; float postGain; };
    // The stage ramps to 0.7 x amount: ramp values 0, 0.35 and 0.7.
    const Case cases[] { { 0.0f, 0.3256f, 3.1565f }, { 0.5f, 1.5232f, 1.1046f }, { 1.0f, 7.4430f, 1.0f } };

    for (const auto& c : cases)
    {
        KwOverDrive drive; // unprepared: the ramp has no steps, so the gains follow at once
        drive.setDrive (c.amount);
        EXPECT_NEAR (drive.getPreGain(), c.preGain, 1.0e-4f) << c.amount;
        EXPECT_NEAR (drive.getPostGain(), c.postGain, 1.0e-4f) << c.amount;
    }

    EXPECT_NEAR (KwOverDrive().getPreGain(), 0.3256f, 1.0e-4f); // built for drive 0
}

TEST (KwOverDrive, ShapesSamplesThroughTheFastTanh)
{
    KwOverDrive drive;
    drive.prepare ({ 48000.0, 64, 2 });

    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    buffer.setSample (0, 0, 0.1f);
    buffer.setSample (1, 0, 100.0f);
    juce::dsp::AudioBlock<float> block (buffer);
    drive.process (juce::dsp::ProcessContextReplacing<float> (block));

    EXPECT_NEAR (buffer.getSample (0, 0), 0.1028f, 1.0e-4f); // fastTanh (0.03256) x 3.1565
    EXPECT_NEAR (buffer.getSample (1, 0), 3.1565f, 1.0e-4f); // saturated: the post-gain alone
    EXPECT_FLOAT_EQ (KwOverDrive::fastTanh (-4.0f), -1.0f);
    EXPECT_FLOAT_EQ (KwOverDrive::fastTanh (0.0f), 0.0f);

    // Blocks of other channel counts pass unchanged.
    juce::AudioBuffer<float> wide (3, 8);
    juce::FloatVectorOperations::fill (wide.getWritePointer (2), 0.5f, 8);
    juce::dsp::AudioBlock<float> wideBlock (wide);
    drive.process (juce::dsp::ProcessContextReplacing<float> (wideBlock));
    EXPECT_FLOAT_EQ (wide.getSample (2, 3), 0.5f);
}

TEST (KwOverDrive, DriveChangeRampsFromTheNextBlockInSixtyFourSampleSteps)
{
    KwOverDrive drive;
    drive.prepare ({ 48000.0, 2048, 1 }); // ramp of floor (48000 x 0.0005) = 24 steps
    const float before = drive.getPreGain();

    drive.setDrive (1.0f);
    EXPECT_FLOAT_EQ (drive.getPreGain(), before); // the ramp moves: nothing changes before the block

    juce::AudioBuffer<float> buffer (1, 2048);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (0), 0.1f, 2048);
    juce::dsp::AudioBlock<float> block (buffer);
    drive.process (juce::dsp::ProcessContextReplacing<float> (block));

    const float settled = KwOverDrive::fastTanh (0.1f * 7.4430f); // post-gain 1 at full drive
    EXPECT_GT (buffer.getSample (0, 0), 0.1028f);                        // first step at sample 0
    EXPECT_FLOAT_EQ (buffer.getSample (0, 0), buffer.getSample (0, 63)); // one gain per chunk
    EXPECT_LT (buffer.getSample (0, 22 * 64), settled - 1.0e-3f);          // still ramping in chunk 22
    EXPECT_NEAR (buffer.getSample (0, 23 * 64), settled, 1.0e-4f);       // there after 24 steps
    EXPECT_NEAR (buffer.getSample (0, 2047), settled, 1.0e-4f);
}
