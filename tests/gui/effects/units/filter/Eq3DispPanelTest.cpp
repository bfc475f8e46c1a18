#include "gui/controls/StateBinder.h"
#include "dsp/effects/model/FxDataHandler.h"
#include "gui/effects/units/filter/EqBandHandle.h"
#include "gui/effects/units/filter/Eq3DispPanel.h"
#include "gui/effects/units/filter/FX_3BandEqPnl.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseEvents.h"
#include "tests/support/PropertyWriteLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
/** A display on the real effect data handler, as the EQ panel hands it over, at 302 x 102 so
    that the plot spans d = 300 by e = 100 pixels. */
class Eq3DisplayTest : public testing::Test
{
protected:
    Eq3DisplayTest() { display.setSize (302, 102); }

    /** Publishes a response as the EQ unit would, and lets one poll tick take it. */
    void publishAndPoll (const std::vector<double>& magnitudes)
    {
        fxData.threeBandEq.displayMagnitudes.publish (magnitudes.data(), static_cast<int> (magnitudes.size()));
        display.timerCallback (Eq3DispPanel::pollTimerId);
    }

    static constexpr float d = 300.0f, e = 100.0f;

    juce::UndoManager undo;
    FxDataHandler fxData { &undo };
    Eq3DispPanel display { nullptr, &fxData };
};

/** The x of the last of n points, accumulated in single precision as the display does. */
float lastPointX (int n)
{
    float factor = 0.0f;
    for (int i = 1; i < n; ++i)
        factor += 0.013f;
    return factor * 300.0f;
}
} // namespace

TEST_F (Eq3DisplayTest, MagnitudesMapToDecibelsFromTopToBottom)
{
    struct Case
    {
        double magnitude;
        float centreY;
    };
    // 0 dB in the middle, +10.9 dB at the top, -10.9 dB at the bottom, -100 dB for nothing.
    const Case cases[] {
        { 1.0, e / 2.0f },
        { std::pow (10.0, 10.9 / 20.0), 0.0f },
        { std::pow (10.0, -10.9 / 20.0), e },
        { 0.0, (1.0f - (-100.0f + 10.9f) / 21.8f) * e },
        { -1.0, (1.0f - (-100.0f + 10.9f) / 21.8f) * e },
        { 1e-9, (1.0f - (-100.0f + 10.9f) / 21.8f) * e },
    };

    for (const auto& c : cases)
    {
        publishAndPoll (std::vector<double> (77, c.magnitude));
        ASSERT_EQ (display.getCopiedMagnitudes().size(), 77u);

        const auto bounds = display.getCurvePath().getBounds();
        EXPECT_NEAR (bounds.getCentreY(), c.centreY, 1e-3f) << c.magnitude;
        EXPECT_NEAR (bounds.getHeight(), display.getCurveThickness(), 1e-3f) << c.magnitude;
        // 77 points span the grid; the extra segment runs a tenth of the width past the last.
        EXPECT_NEAR (bounds.getX(), 0.0f, 1e-3f);
        EXPECT_NEAR (bounds.getRight(), lastPointX (77) + 0.1f * d, 1e-2f);
    }
}

TEST_F (Eq3DisplayTest, AnEmptyResponseDrawsOnlyTheExtraSegmentAtTheTop)
{
    publishAndPoll ({ 2.0, 2.0 });
    publishAndPoll ({});

    EXPECT_TRUE (display.getCopiedMagnitudes().empty());
    const auto bounds = display.getCurvePath().getBounds();
    EXPECT_NEAR (bounds.getX(), 0.0f, 1e-3f);
    EXPECT_NEAR (bounds.getRight(), 0.1f * d, 1e-3f);
    EXPECT_NEAR (bounds.getCentreY(), 0.0f, 1e-3f);
}

TEST_F (Eq3DisplayTest, ANewResponseIsTakenWhileHiddenAndTheSameOneIsNotRedrawn)
{
    std::vector<double> rising;
    for (int i = 0; i < 77; ++i)
        rising.push_back (std::pow (10.0, (i - 38) / 20.0 * 0.25));
    publishAndPoll (rising);
    EXPECT_EQ (display.getCopiedMagnitudes(), rising);
    const auto drawn = display.getCurvePath().getBounds();

    // Hidden and nothing new: the tick leaves the curve as it is, even after a resize.
    display.setSize (202, 52);
    display.timerCallback (Eq3DispPanel::pollTimerId);
    EXPECT_EQ (display.getCurvePath().getBounds(), drawn);
}

TEST_F (Eq3DisplayTest, AResizeLeavesTheDrawnCurveWhereItWasUntilTheNextTick)
{
    publishAndPoll (std::vector<double> (77, 1.0));
    display.setSize (402, 102);

    const auto image = display.createComponentSnapshot (display.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (100, 50), juce::Colour (0xffa0a0a0));
    EXPECT_NE (image.getPixelAt (100, 1), juce::Colour (0xffa0a0a0));
}

TEST_F (Eq3DisplayTest, GridMarksTheDecadesTheFineLinesAndZeroDecibels)
{
    const auto& decades = display.getGridLayer (3).getPath();
    for (const float fraction : { 0.20755371f, 0.5522684f, 0.8969809f })
    {
        EXPECT_TRUE (decades.contains (fraction * d, e / 2.0f)) << fraction;
        EXPECT_FALSE (decades.contains (fraction * d + 0.5f, e / 2.0f)) << fraction;
        EXPECT_FALSE (decades.contains (fraction * d - 0.5f, e / 2.0f)) << fraction;
    }
    EXPECT_TRUE (decades.contains (d / 2.0f + 7.0f, e + 1.0f)) << "bottom line";

    // 40 Hz and 2 kHz among the fine lines; no fine line at 100 Hz.
    const auto& fine = display.getGridLayer (2).getPath();
    EXPECT_TRUE (fine.contains (18.013f * d / 256.0f, e / 2.0f));
    EXPECT_TRUE (fine.contains (167.944f * d / 256.0f, e / 2.0f));
    EXPECT_FALSE (fine.contains (0.20755371f * d, e / 2.0f));

    // The 0 dB line, and level lines at the eighths except the middle.
    EXPECT_TRUE (display.getGridLayer (4).getPath().contains (d / 2.0f, e / 2.0f + 1.0f));
    const auto& levels = display.getGridLayer (1).getPath();
    EXPECT_TRUE (levels.contains (d / 2.0f, e / 8.0f));
    EXPECT_FALSE (levels.contains (d / 2.0f, e / 2.0f));

    EXPECT_EQ (display.getGridLayer (0).getFill().colour, juce::Colour (0xff161616));
    EXPECT_EQ (display.getGridLayer (0).getPath().getBounds(), juce::Rectangle<float> (1.0f, 1.0f, d, e));
    EXPECT_EQ (display.getCurveLayer().getFill().colour, juce::Colour (0xffa0a0a0));

    // Inset by 7 % of the height; the curve 4 % of it thick, at most 2.
    EXPECT_EQ (display.getInnerArea(), juce::Rectangle<int> (7, 7, 288, 88));
    EXPECT_EQ (display.getCurveThickness(), 2.0f);
    display.setSize (100, 30);
    EXPECT_EQ (display.getInnerArea(), juce::Rectangle<int> (2, 2, 96, 26));
    EXPECT_FLOAT_EQ (display.getCurveThickness(), 1.2f);
}

TEST_F (Eq3DisplayTest, TheCurveShowsOnlyWhileTheDisplayIsEnabled)
{
    juce::Component parent;
    parent.addAndMakeVisible (display);

    parent.setEnabled (false);
    EXPECT_FALSE (display.getCurveLayer().isVisible());
    parent.setEnabled (true);
    EXPECT_TRUE (display.getCurveLayer().isVisible());
}

TEST (Eq3DisplayPolling, AHiddenOrDatalessDisplayNeverPolls)
{
    juce::UndoManager undo;
    FxDataHandler fxData { &undo };
    Eq3DispPanel withData (nullptr, &fxData), withoutData (nullptr, nullptr);

    for (auto* display : { &withData, &withoutData })
    {
        EXPECT_TRUE (display->isTimerRunning (Eq3DispPanel::watchdogTimerId));
        EXPECT_EQ (display->getTimerInterval (Eq3DispPanel::watchdogTimerId), Eq3DispPanel::watchdogMilliseconds);

        display->timerCallback (Eq3DispPanel::watchdogTimerId);
        EXPECT_FALSE (display->isTimerRunning (Eq3DispPanel::pollTimerId));
        EXPECT_FALSE (display->shouldPoll());
    }

    // A tick without data draws nothing.
    withoutData.timerCallback (Eq3DispPanel::pollTimerId);
    EXPECT_TRUE (withoutData.getCurvePath().isEmpty());
}

namespace
{
/** A display inside an EQ panel attached to its rack tree, with a band handle that a test
    adds, since nothing in the product does. */
class EqBandHandleTest : public testing::Test
{
protected:
    EqBandHandleTest()
    {
        binder.undoManager = &undo;
        panel.setSize (400, 250);
        panel.attachToState (rack, &binder);
        MessagePump::deliverPending();

        display.addAndMakeVisible (handle);
        handle.setBounds (40, 20, 16, 16);
    }

    juce::UndoManager undo;
    StateBinder binder;
    juce::ValueTree rack { "fxmain" };
    FxDataHandler fxData { &undo };
    FX_3BandEqPnl panel { 17, &fxData };
    Eq3DispPanel& display { panel.display };
    EqBandHandle handle { 1, juce::Colour (0xff3a8dfb) };
};
} // namespace

TEST_F (EqBandHandleTest, APressRegistersTheHandleAndADragMovesItAndItsCentreOnly)
{
    PropertyWriteLog log (rack);

    handle.mouseDown (makeLeftClick (handle, { 8.0f, 8.0f }));
    EXPECT_EQ (display.getRegisteredHandle(), &handle);
    EXPECT_EQ (display.getDraggedBand(), 1);

    // A drag 10 pixels right moves the handle with the pointer, and its centre (x + w/2 across,
    // 1 - (y + h/2) up) follows as shares of the inner area.
    const auto inner = display.getInnerArea();
    handle.mouseDrag (makeLeftClick (handle, { 18.0f, 8.0f }));
    EXPECT_EQ (handle.getPosition(), juce::Point<int> (50, 20));
    EXPECT_FLOAT_EQ (handle.getNormalisedCentre().x, 58.0f / static_cast<float> (inner.getWidth()));
    EXPECT_FLOAT_EQ (handle.getNormalisedCentre().y, 1.0f - 28.0f / static_cast<float> (inner.getHeight()));

    handle.setTopLeftPosition (100, 30);
    display.handleDragged();
    EXPECT_FLOAT_EQ (handle.getNormalisedCentre().x, 108.0f / static_cast<float> (inner.getWidth()));
    EXPECT_FLOAT_EQ (handle.getNormalisedCentre().y, 1.0f - 38.0f / static_cast<float> (inner.getHeight()));
    EXPECT_EQ (display.getLastHandlePosition(), juce::Point<float> (100.0f, 30.0f));

    // Off the area, the centre is clamped to 0..1.
    handle.setTopLeftPosition (-50, 500);
    display.handleDragged();
    EXPECT_EQ (handle.getNormalisedCentre(), juce::Point<float> (0.0f, 0.0f));

    // The follow-up timer has no work and stops itself.
    EXPECT_TRUE (display.isTimerRunning (Eq3DispPanel::handleTimerId));
    display.timerCallback (Eq3DispPanel::handleTimerId);
    EXPECT_FALSE (display.isTimerRunning (Eq3DispPanel::handleTimerId));

    // The release ends the drag; no band key was written.
    handle.mouseUp (makeLeftClick (handle, { 8.0f, 8.0f }));
    EXPECT_EQ (display.getRegisteredHandle(), nullptr);
    EXPECT_TRUE (log.keys.isEmpty()) << log.keys.joinIntoString (" ");
}

TEST_F (EqBandHandleTest, ARightPressOrAPressBesideAHandleMovesNothing)
{
    const auto before = handle.getBounds();
    handle.mouseDown (makeLeftClick (handle, { 8.0f, 8.0f }, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (display.getRegisteredHandle(), nullptr);
    EXPECT_EQ (display.getDraggedBand(), 0);

    display.mouseDown (makeLeftClick (display, { 200.0f, 50.0f }));
    EXPECT_EQ (display.getDraggedBand(), -1);
    display.mouseDrag (makeLeftClick (display, { 210.0f, 60.0f }));
    display.mouseUp (makeLeftClick (display, { 210.0f, 60.0f }));
    EXPECT_EQ (handle.getBounds(), before);
    EXPECT_FALSE (display.isTimerRunning (Eq3DispPanel::handleTimerId));
}

TEST_F (EqBandHandleTest, AnIdleHandleIsARingWithItsLetterInTheBandColour)
{
    EXPECT_FALSE (handle.getLetter().getPath().isEmpty());
    EXPECT_EQ (handle.getLetter().getFill().colour, juce::Colour (0xff3a8dfb));
    EXPECT_TRUE (handle.getRing().getPath().isEmpty());

    // A stroked outline: nothing at the centre, something on the edge.
    const auto& disc = handle.getDisc().getPath();
    EXPECT_FALSE (disc.contains (8.0f, 8.0f));
    EXPECT_TRUE (disc.contains (1.2f, 8.0f));

    // The letter sits inside the quarter-height inset.
    EXPECT_TRUE (juce::Rectangle<float> (3.99f, 3.99f, 8.02f, 8.02f).contains (handle.getLetter().getPath().getBounds()));
}
