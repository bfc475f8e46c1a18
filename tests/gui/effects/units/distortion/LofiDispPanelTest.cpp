#include "dsp/effects/model/FxDataHandler.h"
#include "gui/effects/units/distortion/LofiDispPanel.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace
{
/** A display on its own record, 302 x 102, that has taken the record's first announcement. */
struct LofiDisplay : testing::Test
{
    LofiDisplay()
    {
        display.setSize (302, 102);
        poll();
        redraw();
    }

    void publish (int rate, int levels)
    {
        fxData.lofi.displaySampleRate = rate;
        fxData.lofi.displayLevelCount = levels;
        fxData.lofi.displayChanged.storeRelease (true);
    }

    void poll() { display.timerCallback (LofiDispPanel::pollTimer); }
    void redraw() { display.timerCallback (LofiDispPanel::redrawTimer); }

    FxDataHandler fxData { nullptr };
    LofiDispPanel display { nullptr, &fxData };
};

/** The points (1-based) where a new value is taken: where the hold accumulator runs out. */
std::vector<int> holdPoints (int rate)
{
    std::vector<int> points;
    int accumulator = 0;
    for (int i = 1; i <= LofiDispPanel::pointCount; ++i)
    {
        accumulator -= LofiDispPanel::holdStep (rate);
        if (accumulator <= 0)
        {
            accumulator += 128;
            points.push_back (i);
        }
    }
    return points;
}
} // namespace

TEST_F (LofiDisplay, LevelCountsQuantiseTheToneAndRateZeroHoldsFourTimesPerCycle)
{
    // Two levels or fewer: every held value is 0, so the curve runs flat along the top.
    for (const int levels : { -5, 0, 2 })
        for (const float level : display.heldLevels (LofiDispPanel::pointCount, 44100, levels))
            ASSERT_EQ (level, 0.0f) << levels;

    // Three levels: a square wave on 0 and 2/3.
    const auto three = display.heldLevels (LofiDispPanel::pointCount, 44100, 3);
    const std::set<float> values (three.begin(), three.end());
    EXPECT_EQ (values, (std::set<float> { 0.0f, 1.0f / 1.5f }));

    // Rate 0 takes new values at points 1, 128, 256, 384 and 512 only.
    EXPECT_EQ (holdPoints (0), (std::vector<int> { 1, 128, 256, 384, 512 }));
    const auto held = display.heldLevels (LofiDispPanel::pointCount, 0, 65535);
    ASSERT_EQ (held.size(), 512u);
    for (size_t i = 1; i < held.size(); ++i)
    {
        const int point = static_cast<int> (i) + 1;
        if (point != 128 && point != 256 && point != 384 && point != 512)
        {
            ASSERT_EQ (held[i], held[i - 1]) << point;
        }
    }
    EXPECT_NE (held[127], held[126]);
    // The tone starts in the middle, holds at its bottom (1) from point 128, at the middle from
    // 256 and at its top (0) from 384.
    EXPECT_NEAR (held[0], 0.5f, 0.01f);
    EXPECT_NEAR (held[127], 1.0f, 1.0e-3f);
    EXPECT_NEAR (held[255], 0.5f, 0.01f);
    EXPECT_NEAR (held[383], 0.0f, 1.0e-3f);

    // Full rate takes a new value at every point; half the rate at every fourth.
    EXPECT_EQ (holdPoints (44100).size(), 512u);
    EXPECT_EQ (holdPoints (22050)[2] - holdPoints (22050)[1], 4);
}

TEST_F (LofiDisplay, HugeOrNegativeRatesKeepTheHoldStepInRange)
{
    struct Case { int rate, step; };
    const Case cases[] { { 0, 1 }, { 22050, 32 }, { 44100, 128 }, { -44100, 128 }, { 1000000, 128 }, { INT_MAX, 128 },
                         { INT_MIN, 128 } };
    for (const auto& c : cases)
        EXPECT_EQ (LofiDispPanel::holdStep (c.rate), c.step) << c.rate;

    for (const float level : display.heldLevels (LofiDispPanel::pointCount, INT_MAX, INT_MAX))
    {
        ASSERT_TRUE (std::isfinite (level));
        ASSERT_GE (level, 0.0f);
        ASSERT_LE (level, 1.0f);
    }
}

TEST_F (LofiDisplay, CurveFillsTheMarginedBoxAndANarrowDisplaySkipsTheScaling)
{
    const auto bounds = display.computePath (512, 0, 65535).getBounds();
    // 302 x 102: the box is x 1..301, y 11..91; the 2.04 px stroke reaches 1.02 px past it.
    EXPECT_NEAR (bounds.getX(), 0.5f, 0.55f);
    EXPECT_NEAR (bounds.getRight(), 302.02f, 0.01f);
    EXPECT_NEAR (bounds.getY(), 9.98f, 0.01f);
    EXPECT_NEAR (bounds.getBottom(), 92.02f, 0.01f);

    // Two px wide: ww 0, the unscaled points all lie on x = 1.
    display.setSize (2, 102);
    const auto narrow = display.computePath (512, 44100, 65535).getBounds();
    EXPECT_TRUE (std::isfinite (narrow.getWidth()));
    EXPECT_NEAR (narrow.getCentreX(), 1.0f, 0.01f);
    EXPECT_TRUE (display.computePath (512, 44100, 65535).getBounds().getHeight() > 90.0f);

    // No size at all draws nothing that is not a number.
    display.setSize (0, 0);
    const auto none = display.computePath (512, 44100, 3).getBounds();
    EXPECT_TRUE (std::isfinite (none.getX()) && std::isfinite (none.getY()));
}

TEST_F (LofiDisplay, OnlyNewNumbersOrAnEnablementChangeComputeTheCurveAgain)
{
    const auto first = display.curve.getPath();
    ASSERT_FALSE (first.isEmpty());
    ASSERT_FALSE (display.redrawPending);

    // Unchanged data, flag clear: nothing happens.
    poll();
    EXPECT_FALSE (display.redrawPending);

    // The flag with the numbers already held only clears the flag.
    publish (44100, 65535);
    poll();
    EXPECT_FALSE (fxData.lofi.displayChanged.load());
    EXPECT_FALSE (display.redrawPending);

    // New numbers are taken and drawn at the next redraw tick.
    publish (0, 3);
    poll();
    EXPECT_EQ (display.storedSampleRate, 0);
    EXPECT_EQ (display.storedLevelCount, 3);
    EXPECT_TRUE (display.redrawPending);
    redraw();
    EXPECT_FALSE (display.redrawPending);
    EXPECT_NE (display.curve.getPath().getBounds(), first.getBounds());

    // Numbers written without the flag are not read.
    fxData.lofi.displaySampleRate = 1000;
    poll();
    EXPECT_EQ (display.storedSampleRate, 0);

    // An enablement change forces one read; disabled, the curve is hidden and not computed.
    display.setEnabled (false);
    EXPECT_FALSE (display.curve.isVisible());
    poll();
    EXPECT_EQ (display.storedSampleRate, 1000);
    EXPECT_FALSE (display.forcePending);
    const auto before = display.curve.getPath().getBounds();
    fxData.lofi.displayLevelCount = 2;
    display.setEnabled (true);
    display.setEnabled (false);
    poll();
    redraw();
    EXPECT_FALSE (display.redrawPending);
    EXPECT_EQ (display.curve.getPath().getBounds(), before);

    display.setEnabled (true);
    EXPECT_TRUE (display.curve.isVisible());
}

TEST_F (LofiDisplay, FirstDrawTimerFiresOnceAndTheWatchdogStopsPollingWhileNotShowing)
{
    display.timerCallback (LofiDispPanel::firstDrawTimer);
    EXPECT_FALSE (display.isTimerRunning (LofiDispPanel::firstDrawTimer));
    EXPECT_TRUE (display.redrawPending);

    // Never on screen: the watchdog stops the poll and the redraw timers.
    ASSERT_TRUE (display.isTimerRunning (LofiDispPanel::pollTimer));
    display.timerCallback (LofiDispPanel::watchdogTimer);
    EXPECT_FALSE (display.isTimerRunning (LofiDispPanel::pollTimer));
    EXPECT_FALSE (display.isTimerRunning (LofiDispPanel::redrawTimer));
    EXPECT_TRUE (display.isTimerRunning (LofiDispPanel::watchdogTimer));
}

TEST_F (LofiDisplay, GridHasNineteenColumnsAndTheRowsThatFitInItsLighterGrey)
{
    EXPECT_EQ (display.grid.getFill().colour, juce::Colour (0xff393939));

    // Vertical lines every 5 % of the width, horizontal ones every 7 % of the height up to 14.
    juce::Image image (juce::Image::ARGB, 302, 102, true);
    {
        juce::Graphics g (image);
        display.grid.draw (g, 1.0f);
    }
    int columns = 0, rows = 0;
    for (int x = 1; x < 302; ++x)
        columns += image.getPixelAt (x, 46).getAlpha() > 0 && image.getPixelAt (x - 1, 46).getAlpha() == 0 ? 1 : 0;
    for (int y = 1; y < 102; ++y)
        rows += image.getPixelAt (7, y).getAlpha() > 0 && image.getPixelAt (7, y - 1).getAlpha() == 0 ? 1 : 0;
    EXPECT_EQ (columns, 19);
    EXPECT_EQ (rows, 14);
}
