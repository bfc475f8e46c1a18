/*
 * Compares the folder's static curve with its three stages written out in double precision, then
 * counts how often the curve turns for a given drive. The last test runs whole units, once against
 * the curve and once with input far beyond unit range. Gains come from the same knob mapping the
 * tests are meant to pin, except where fixed gains probe the curve directly.
 */
#include "dsp/effects/units/distortion/FolderUnit.h"
#include "dsp/effects/parts/FxParamMapping.h"
#include "tests/dsp/effects/units/distortion/ShaperFixture.h"

#include <gtest/gtest.h>

namespace
{
// The three stages as written, without the wrap.
double stages (double y0)
{
    // s (2) = 3 - 2 = 1, so an input of 2 makes the first stage 2 x (2 - 2) = 0 and the later
    // stages keep it there. That zero is what lets the wrap at 2 join without a jump.
    const auto s = [] (double u) { return 1.5 * u - 0.5 * std::abs (u) * u; };
    const double y1 = 2.0 * (y0 - 2.0 * s (y0));
    const double y2 = 2.0 * (y1 - 2.0 * s (y1));
    return y2 - 2.0 * s (y2);
}

// Turns of the curve for inputs 0..1, ignoring wiggles of float rounding below 1e-3.
int turningPoints (float g)
{
    // While the curve rises, extreme follows its highest value; a drop of more than 1e-3 below
    // that counts as one turn and reverses the direction. Falling works the same way with the
    // lowest value.
    int turns = 0, direction = 0;
    float extreme = FolderUnit::fold (0.0f, g);
    for (int i = 1; i <= 20000; ++i)
    {
        const float y = FolderUnit::fold (i / 20000.0f, g);
        if (direction >= 0 && y > extreme)
            extreme = y;
        else if (direction <= 0 && y < extreme)
            extreme = y;
        else if (std::abs (y - extreme) > 1.0e-3f)
        {
            turns += direction != 0 ? 1 : 0;
            direction = y > extreme ? 1 : -1;
            extreme = y;
        }
        // Until the curve has left its start by 1e-3 there is no direction, so the first departure
        // is not counted as a turn. The sign of y can stand for the direction because the curve
        // starts at about 0.
        if (direction == 0 && std::abs (y - FolderUnit::fold (0.0f, g)) > 1.0e-3f)
            direction = y > 0.0f ? 1 : -1;
    }
    return turns;
}
} // namespace

TEST (FolderUnit, InsideTheWrapItIsTheThreeStagesAndBeyondItStaysWithinOne)
{
    // The stages get the input negated and scaled by 1.9342 g. At g = 1 and x = 1 that is -1.9342,
    // just inside the wrap at 2.
    for (const float g : { 0.05f, 0.5f, 1.0f })
        for (float x = -1.0f; x <= 1.0f; x += 0.01f)
            if (std::abs (1.9342 * g * x) <= 2.0)
            {
                ASSERT_NEAR (FolderUnit::fold (x, g), stages (-1.9342 * g * x), 1.0e-4) << g << " " << x;
            }

    // Hot input and high gain: taken literally the stages reach 1e3..1e12 here.
    for (const float g : { FxParamMapping::folderGain (1.0f), 5.0f, 100.0f })
        for (float x = -20.0f; x <= 20.0f; x += 0.0037f)
            ASSERT_LE (std::abs (FolderUnit::fold (x, g)), 1.0f) << g << " " << x;

    // Continuous at the wrap's edges.
    EXPECT_NEAR (stages (2.0), 0.0, 1.0e-12);
    // The two inputs reach 2.00001 and 1.99999 after scaling, one on either side of the edge.
    EXPECT_NEAR (FolderUnit::fold (2.00001f / 1.9342f, 1.0f), FolderUnit::fold (1.99999f / 1.9342f, 1.0f), 1.0e-3f);
}

TEST (FolderUnit, DriveFoldsAsOftenAsThePanelsCurveShows)
{
    // The panel's curve (gain 0.9 + 7.1 drive) turns at every whole gain below its peak.
    for (int turns = 0; turns <= 7; ++turns)
    {
        // The extra 0.05 puts the gain just past the whole number: for 3 turns the drive is 2.15 /
        // 7.1 = 0.303 and the gain 3.05. Drive 0 has gain 0.9, short of the first turn.
        const float drive = turns == 0 ? 0.0f : (turns + 0.05f - 0.9f) / 7.1f;
        EXPECT_EQ (turningPoints (FxParamMapping::folderGain (drive)), turns) << drive;
    }
    // Full drive has gain 8, where the eighth turn would fall on the very end of the input range
    // and so is not counted.
    EXPECT_EQ (turningPoints (FxParamMapping::folderGain (1.0f)), 7);
}

TEST (FolderUnit, UnitFollowsTheFoldAndStaysBoundedForInputsTo20)
{
    const float g = FxParamMapping::folderGain (0.4f);
    FolderUnit exact;
    exact.setFoldGain (g);
    EXPECT_LT (ShaperFixture::maxCurveError (exact, 192000.0, 1.0f, [g] (float x) { return FolderUnit::fold (x, g); }),
               1.0e-6f);

    for (const double rate : { 44100.0, 192000.0 })
    {
        FolderUnit unit;
        unit.setFoldGain (FxParamMapping::folderGain (1.0f));
        unit.prepare ({ rate, 512, 2 });
        // Half a second holds ten cycles of the 20 Hz sine, at twenty times unit level.
        auto buffer = ShaperFixture::slowSine (rate, 20.0f, (int) rate / 2);
        juce::dsp::AudioBlock<float> block (buffer);
        unit.process (juce::dsp::ProcessContextReplacing<float> (block));
        const float limit = rate < 192000.0 ? 1.3f : 1.0f; // the downsampler's overshoot
        EXPECT_LE (buffer.getMagnitude (0, buffer.getNumSamples()), limit) << rate;
    }
}
