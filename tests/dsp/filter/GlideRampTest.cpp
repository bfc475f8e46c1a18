#include "dsp/filter/GlideRamp.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

TEST (GlideRamp, OneTargetGlidesAsTheFrameworkRampDoes)
{
    GlideRamp glide (0.2f);
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> reference (0.2f);
    glide.reset (10);
    reference.reset (10);

    glide.setTargetValue (0.7f);
    reference.setTargetValue (0.7f);

    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ (glide.isSmoothing(), reference.isSmoothing()) << i;
        EXPECT_EQ (glide.getNextValue(), reference.getNextValue()) << i;
    }
}

TEST (GlideRamp, ANewTargetReAimsTheGlideAndKeepsItsEnd)
{
    // A target that moves every m samples, as a modulated value does once per block: the
    // glides end at the same samples, at the latest target, whatever m.
    for (int every : { 1, 5, 10, 30 })
    {
        GlideRamp glide;
        glide.reset (30);
        glide.setTargetValue (1.0f);
        int end = -1;

        for (int i = 0; i < 60 && end < 0; ++i)
        {
            if (i > 0 && i % every == 0 && i < 30)
                glide.setTargetValue (1.0f + 0.01f * static_cast<float> (i));

            glide.getNextValue();
            if (! glide.isSmoothing())
                end = i;
        }

        EXPECT_EQ (end, 29) << every;
        EXPECT_EQ (glide.getCurrentValue(), glide.getTargetValue()) << every;
    }

    // Without steps a new target is reached at once; skip lands on the target past the end.
    GlideRamp instant;
    instant.setTargetValue (0.4f);
    EXPECT_EQ (instant.getCurrentValue(), 0.4f);

    GlideRamp skipping;
    skipping.reset (8);
    skipping.setTargetValue (0.8f);
    EXPECT_FLOAT_EQ (skipping.skip (4), 0.4f);
    EXPECT_EQ (skipping.skip (10), 0.8f);
    EXPECT_FALSE (skipping.isSmoothing());
}
