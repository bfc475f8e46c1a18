#include "dsp/common/GlideRamp.h"

#include <algorithm>
#include <limits>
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

TEST (GlideRamp, BlocksRenderAndScaleAsStepByStepValuesWould)
{
    // Through a glide's end and on past it: the closed form matches getNextValue.
    for (int length : { 5, 13, 40 })
    {
        GlideRamp block, stepped;
        for (auto* glide : { &block, &stepped })
        {
            glide->reset (20);
            glide->setCurrentAndTargetValue (0.25f);
            glide->setTargetValue (0.85f);
        }

        float rendered[40], scaled[40], halved[40];
        GlideRamp halving = block;
        block.render (rendered, length);
        halving.render (halved, length, 0.5f);
        std::fill (scaled, scaled + length, 2.0f);
        GlideRamp scaling = stepped;
        scaling.applyGain (scaled, length);

        for (int i = 0; i < length; ++i)
        {
            const float expected = stepped.getNextValue();
            EXPECT_NEAR (rendered[i], expected, 1.0e-6f) << length << " " << i;
            EXPECT_NEAR (scaled[i], 2.0f * expected, 2.0e-6f) << length << " " << i;
            EXPECT_EQ (halved[i], rendered[i] * 0.5f) << length << " " << i; // as rendering, then halving
        }

        EXPECT_EQ (block.isSmoothing(), stepped.isSmoothing()) << length;
        EXPECT_EQ (scaling.getStepsLeft(), stepped.getStepsLeft()) << length;
        EXPECT_NEAR (block.getCurrentValue(), stepped.getCurrentValue(), 1.0e-6f) << length;
    }
}

// A target or value without a number would leave the glide, and every rate or level it
// drives, without one for good: it is not taken, and the glide under way goes on.
TEST (GlideRamp, ValuesWithoutANumberAreNotTaken)
{
    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity() })
    {
        GlideRamp glide (0.2f);
        glide.reset (4);
        glide.setTargetValue (0.6f);
        EXPECT_FLOAT_EQ (glide.getNextValue(), 0.3f) << bad;

        glide.setTargetValue (bad);
        glide.setCurrentAndTargetValue (bad);
        EXPECT_FLOAT_EQ (glide.getTargetValue(), 0.6f) << bad;
        EXPECT_FLOAT_EQ (glide.getNextValue(), 0.4f) << bad;
        EXPECT_FLOAT_EQ (glide.skip (10), 0.6f) << bad;
    }
}
