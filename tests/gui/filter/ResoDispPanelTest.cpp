/*
 * Checks how the resonance display turns a published record into a drawn curve. Values written to
 * the record enter the display's cache through pollRecord, which asks for a redraw when they or
 * the range changed, and the redraw timer then updates the curve. The fixture builds the bell
 * shapes itself and its tests call these steps directly, while the last test leaves the first
 * build to the message loop.
 */
#include "dsp/filter/FilterEngineData.h"
#include "gui/filter/ResoDispPanel.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
/** A display of the page's size on a record of its own, shapes built. */
struct ResoDisplay : testing::Test
{
    ResoDisplay()
    {
        display.computeResponse();
        display.setSize (551, 57);
    }

    // displayReady goes up last, so a reader that sees it set finds the four values already in
    // place.
    void publish (float bp1, float bp2, float bp3, float reso)
    {
        data.reso.displayBp1 = bp1;
        data.reso.displayBp2 = bp2;
        data.reso.displayBp3 = bp3;
        data.reso.displayReso = reso;
        data.reso.displayReady = true;
    }

    // Declared before the display, which is given its address, so it is built first and destroyed
    // last.
    FilterEngineData data { nullptr };
    ResoDispPanel display { &data };
};
} // namespace

TEST (ResoDispPanelShapes, ResonanceSelectsOneOfSixtyFourShapes)
{
    // Truncating the value times 63 would give 31 for 0.5 and 0 for 0.0157, so these two cases pin
    // the step; values outside 0 to 1 take the end shapes.
    const std::pair<float, int> cases[] = { { 0.0f, 0 }, { 0.5f, 32 }, { 1.0f, 63 }, { -0.2f, 0 }, { 1.7f, 63 }, { 0.0157f, 1 } };
    for (const auto& [resonance, shape] : cases)
        EXPECT_EQ (ResoDispPanel::shapeIndexFor (resonance), shape) << resonance;
}

TEST_F (ResoDisplay, ShapesAreBellsThatNarrowAsResonanceRises)
{
    ASSERT_TRUE (display.hasShapes());
    for (int k = 0; k < ResoDispPanel::numShapes; ++k)
    {
        // y grows downwards, so getBottom is the bell's lowest level: at most 100 x (1 - 0.058332)
        // = 94.17.
        const auto bounds = display.getShape (k).getBounds();
        EXPECT_NEAR (bounds.getX(), 0.0f, 1.0e-4f) << k;
        EXPECT_NEAR (bounds.getRight(), 100.0f, 1.0e-3f) << k;
        EXPECT_LE (bounds.getBottom(), 100.0f * (1.0f - 0.1f * 0.58332f) + 1.0e-3f) << k; // -24 dB floor
    }

    // Constant skirt gain: the peak gain is Q, 0.6 (-4.4 dB) for the widest bell, about 8 for the
    // narrowest, whose top lies far higher.
    const float widestPeakDb = 20.0f * std::log10 (0.6f);
    // The widest peak of -4.44 dB gives 19.56 x 1.8 / 48 + 0.1 = 0.834, so its top lies near (1 -
    // 0.834 x 0.58332) x 100 = 51.4.
    EXPECT_NEAR (display.getShape (0).getBounds().getY(),
                 (1.0f - ((widestPeakDb + 24.0f) * 1.8f / 48.0f + 0.1f) * 0.58332f) * 100.0f, 0.5f);
    EXPECT_LT (display.getShape (63).getBounds().getY(), display.getShape (0).getBounds().getY() - 30.0f);
}

TEST_F (ResoDisplay, RepeatedEqualValuesAskForNoRedrawButNewValuesOrRangeDo)
{
    publish (0.33f, 0.5f, 0.66f, 0.0f); // the initial cache
    // Lowered because a raised range flag asks for a redraw even when the values are equal, as the
    // end of this test shows.
    data.reso.displayRangeChanged = false;
    display.pollRecord();
    EXPECT_FALSE (display.isRedrawPending());
    EXPECT_FALSE (data.reso.displayReady.load());

    publish (0.1f, 0.5f, 0.9f, 0.5f);
    display.pollRecord();
    EXPECT_TRUE (display.isRedrawPending());
    EXPECT_EQ (display.getCachedValues(), (std::array<float, 4> { { 0.1f, 0.5f, 0.9f, 0.5f } }));

    // The first call uses up the pending request; the second finds none, so the count rises by
    // just one.
    const int before = display.getNumCurveUpdates();
    display.timerCallback (ResoDispPanel::redrawTimerId);
    display.timerCallback (ResoDispPanel::redrawTimerId);
    EXPECT_EQ (display.getNumCurveUpdates(), before + 1);

    data.reso.displayRangeChanged = true; // same values, new range
    display.pollRecord();
    EXPECT_TRUE (display.isRedrawPending());
    EXPECT_FALSE (data.reso.displayRangeChanged.load());
}

TEST_F (ResoDisplay, BandsSitAcrossTheRangeAndStayInsideTheDisplay)
{
    const float xScale = 551.0f - 2.0f - 3.0f;
    EXPECT_FLOAT_EQ (display.bandCentreX (0.0f, 0.116784f, 0.8824f), 0.116784f * xScale);
    EXPECT_FLOAT_EQ (display.bandCentreX (1.0f, 0.116784f, 0.8824f), 0.8824f * xScale);

    // The two ends of the resonance range pick shape 0, the widest bell, and shape 63, the
    // narrowest.
    for (const float resonance : { 0.0f, 1.0f })
    {
        publish (0.0f, 0.5f, 1.0f, resonance);
        display.pollRecord();
        display.updateCurve();

        const auto bounds = display.getCurvePath().getBounds();
        EXPECT_GT (bounds.getX(), 0.0f) << resonance;
        EXPECT_LT (bounds.getRight(), 551.0f) << resonance;
        EXPECT_GT (bounds.getHeight(), 20.0f) << resonance;
    }
}

TEST_F (ResoDisplay, ZeroHeightGivesAnEmptyCurveAndDisablingHidesIt)
{
    publish (0.2f, 0.5f, 0.8f, 0.5f);
    display.pollRecord();
    display.updateCurve();
    ASSERT_FALSE (display.getCurvePath().isEmpty());

    display.setSize (551, 0);
    display.updateCurve();
    EXPECT_TRUE (display.getCurvePath().isEmpty());
    display.setSize (0, 0);
    display.updateCurve();
    EXPECT_TRUE (display.getCurvePath().isEmpty());

    // Being a local, the parent is destroyed before the display member. Disabling it reaches the
    // display without touching the display's own enabled flag.
    juce::Component parent;
    parent.addAndMakeVisible (display);
    display.setSize (551, 57);
    EXPECT_TRUE (display.isCurveVisible());
    parent.setEnabled (false);
    EXPECT_FALSE (display.isCurveVisible());
    parent.setEnabled (true);
    EXPECT_TRUE (display.isCurveVisible());
}

TEST (ResoDispPanelStart, FirstBuildReadsTheRecordAfterHalfASecond)
{
    FilterEngineData data { nullptr };
    // Set before the panel exists, and the test makes no pollRecord call, so the cache can get 0.2
    // only from the panel's own start-up.
    data.reso.displayBp1 = 0.2f;
    ResoDispPanel display (&data);
    EXPECT_FALSE (display.hasShapes());

    ASSERT_TRUE (MessagePump::runUntil ([&] { return display.hasShapes(); }, 3000));
    EXPECT_EQ (display.getCachedValues()[0], 0.2f);
    EXPECT_FALSE (data.reso.displayReady.load());
    EXPECT_TRUE (display.isRedrawPending());

    // Timers stay off while the display is not showing.
    display.timerCallback (ResoDispPanel::activityTimerId);
    EXPECT_FALSE (display.isPolling());
}
