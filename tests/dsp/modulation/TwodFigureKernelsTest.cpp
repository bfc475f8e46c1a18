#include "dsp/modulation/TwodFigureKernels.h"

#include "base/FloatBits.h"

#include <gtest/gtest.h>

// A steady stretch's first phase takes the lone form, its samples the loop's: the figure
// stays one curve only while both give the same bits.
TEST (TwodFigureKernels, TheLoneSineAndCosineHaveTheLoopsBits)
{
    juce::Random random (3);

    for (float span : { 1.0f, 64.0f, 65536.0f, 4194304.0f })
    {
        for (int i = 0; i < 2000; ++i)
        {
            const float t = (2.0f * random.nextFloat() - 1.0f) * span;
            const auto loop = TwodFigureKernels::sinCosOfTurns (t);
            const auto alone = TwodFigureKernels::sinCosOfTurnsAlone (t);
            ASSERT_EQ (bitsOf (alone.sin), bitsOf (loop.sin)) << t;
            ASSERT_EQ (bitsOf (alone.cos), bitsOf (loop.cos)) << t;
        }
    }

    // Quarter and half turns, where the fold meets its ends.
    for (float t : { 0.0f, -0.0f, 0.25f, -0.25f, 0.5f, -0.5f, 0.75f, 1.0f, 0.249999985f, 0.500000060f })
    {
        EXPECT_EQ (bitsOf (TwodFigureKernels::sinCosOfTurnsAlone (t).sin), bitsOf (TwodFigureKernels::sinCosOfTurns (t).sin)) << t;
        EXPECT_EQ (bitsOf (TwodFigureKernels::sinCosOfTurnsAlone (t).cos), bitsOf (TwodFigureKernels::sinCosOfTurns (t).cos)) << t;
    }
}
