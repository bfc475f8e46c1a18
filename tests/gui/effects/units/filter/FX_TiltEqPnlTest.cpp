/*
 * Exercises the tilt EQ unit at two levels: the whole panel attached to a tree, and its response
 * display alone. In the panel cases a mouse press on the display becomes Center and Tilt values
 * from 0 to 1, which reach the F_D4_c0 and F_D4_d0 keys only once the pending update is flushed.
 * The display cases use no tree: they fill the FxDataHandler record, call the timer or handle
 * update by hand, and measure the drawn paths. Expected positions there are fractions of the
 * drawing size, d by e.
 */
#include "gui/effects/units/filter/FX_TiltEqPnl.h"
#include "gui/effects/units/filter/FxResponseGrid.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseEvents.h"
#include "tests/support/PropertyWriteLog.h"

#include <cmath>
#include <utility>
#include <vector>

namespace
{
/** A tilt EQ panel made by the factory and attached to the rig's tree, at a 250-pixel rack's size. */
class TiltEqPanelTest : public FxRackFixture
{
protected:
    // The cast is to a reference, so a factory product of another type throws here instead of
    // leaving a null pointer for the tests to trip over.
    TiltEqPanelTest() : made (attachAlone (19)), panel (dynamic_cast<FX_TiltEqPnl&> (*made))
    {
        panel.setSize (275, 250);
        MessagePump::deliverPending();
    }

    double key (const juce::String& suffix) const { return panel.unitTree[juce::Identifier ("F_D4_" + suffix)]; }

    // Goes through the slider's own value-to-text function, so the tests compare what a user would
    // read, such as OFF.
    static juce::String textOf (juce::Slider& slider) { return slider.getTextFromValue (slider.getValue()); }

    // Calls the handler directly. The press only schedules the write, so a test must flush the
    // display's update before it reads the keys.
    void press (juce::Point<float> at) { panel.display.mouseDown (makeLeftClick (panel.display, at)); }
    void drag (juce::Point<float> at) { panel.display.mouseDrag (makeLeftClick (panel.display, at)); }

    // Owns the panel that the reference below points to, and must stay declared first because the
    // reference is initialised from it.
    std::unique_ptr<FX_UnitPanelBase> made;
    FX_TiltEqPnl& panel;
};

/** A display of d x e = 200 x 100 inside its area, on its own record. */
struct DisplayFixture
{
    DisplayFixture() { display.setSize (202, 102); }

    /** The unit publishes a flat response of 77 points and the poll timer ticks once. */
    void publishFlat (double magnitude, int points = 77)
    {
        // With 0 points the vector is empty and only the count passed to publish tells the display
        // so.
        const std::vector<double> response (static_cast<size_t> (points), magnitude);
        fxData.tiltEq.displayMagnitudes.publish (response.data(), points);
        // The tick has to follow the publish, since it is what makes the display take up the new
        // response; calling it by hand avoids waiting for a real timer.
        display.timerCallback (TiltEqDispPanel::pollTimer);
    }

    // Declared before the display, which is given its address and so must be destroyed first.
    FxDataHandler fxData { nullptr };
    TiltEqDispPanel display { nullptr, &fxData };
};

constexpr float d = 200.0f, e = 100.0f;
} // namespace

TEST_F (TiltEqPanelTest, FreshUnitShowsItsDefaultTextsAndResetWritesExactlyTheDefaults)
{
    const char* knobTexts[] { "600.5 Hz", "0dB", "0.64" };
    for (size_t i = 0; i < panel.knobs.size(); ++i)
        EXPECT_EQ (textOf (panel.knobs[i].slider), knobTexts[i]) << i;
    EXPECT_EQ (textOf (panel.cutoffBoxes[FX_TiltEqPnl::highPassBox]), "OFF");
    EXPECT_EQ (textOf (panel.cutoffBoxes[FX_TiltEqPnl::lowPassBox]), "OFF");

    for (size_t i = 0; i < panel.knobs.size(); ++i)
        EXPECT_EQ (panel.knobs[i].slider.getProperties().contains ("biflag"), i == FX_TiltEqPnl::tiltKnob) << i;

    // Away from every default, then reset: the defaults in order, as doubles, with no undo step.
    std::vector<std::pair<juce::String, double>> defaults { { "0", 0.0 }, { "a0", 1.0 }, { "z0", 0.0 },
                                                            { "f0", 0.0 }, { "g0", 1.0 } };
    // Each stem adds five keys, 0.5 for index 0 and 0.0 for 1 to 4, so the list grows from 5
    // entries to 20.
    for (const char* stem : { "c", "d", "e" })
        for (int i = 0; i <= 4; ++i)
            defaults.emplace_back (juce::String (stem) + juce::String (i), i == 0 ? 0.5 : 0.0);

    juce::StringArray expected;
    for (const auto& [suffix, value] : defaults)
    {
        expected.add ("F_D4_" + suffix);
        // The value 0.25 is none of the defaults (0, 0.5 and 1). A ValueTree tells its listeners
        // only about real changes, so each default has to differ from what it replaces to be
        // noticed.
        panel.unitTree.setProperty (expected.strings.getLast(), 0.25, nullptr);
    }
    undoManager.clearUndoHistory();

    PropertyWriteLog log (panel.unitTree);
    panel.resetToDefaults();
    EXPECT_EQ (log.keys, expected);
    EXPECT_FALSE (undoManager.canUndo());

    for (const auto& [suffix, value] : defaults)
    {
        // The type is checked separately, because an int or bool would convert to the same double
        // and pass the value check.
        EXPECT_TRUE (panel.unitTree[juce::Identifier ("F_D4_" + suffix)].isDouble()) << suffix;
        EXPECT_EQ (key (suffix), value) << suffix;
    }
}

TEST_F (TiltEqPanelTest, PressesOnTheDisplayMoveCenterAndTiltClampedAndCoalesced)
{
    const auto w = static_cast<float> (panel.display.getWidth()), h = static_cast<float> (panel.display.getHeight());
    // A display without size would make the fractions and the 1 / w tolerance below meaningless.
    ASSERT_GT (w, 0.0f);
    ASSERT_GT (h, 0.0f);

    struct Case { juce::Point<float> at; double centre, tilt; };
    // Center grows to the right and Tilt upwards, about x / w and 1 - y / h. The point (3w, 2h)
    // would give 3 and -1, and is held to 1 and 0.
    const Case cases[] { { { 0.0f, 0.0f }, 0.0, 1.0 },
                         { { w * 3.0f, h * 2.0f }, 1.0, 0.0 },
                         { { -20.0f, -20.0f }, 0.0, 1.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.at.toString());
        press (c.at);
        panel.display.handleUpdateNowIfNeeded();
        EXPECT_EQ (key ("c0"), c.centre);
        EXPECT_EQ (key ("d0"), c.tilt);
    }

    // A burst of drags writes Center and Tilt once, at the last position.
    PropertyWriteLog log (panel.unitTree);
    // Three mouse events come before a single flush, so the first two positions must leave no
    // trace in the log.
    press ({ 10.0f, 10.0f });
    drag ({ 20.0f, 30.0f });
    drag ({ w * 0.5f, h * 0.5f });
    panel.display.handleUpdateNowIfNeeded();
    EXPECT_EQ (log.keys, (juce::StringArray { "F_D4_c0", "F_D4_d0" }));
    // The tolerance is one pixel, expressed as a share of the display's width.
    EXPECT_NEAR (key ("c0"), 0.5, 1.0 / w);
    EXPECT_NEAR (key ("d0"), 0.5, 1.0 / h);

    // The record follows the knobs, and the handle the record.
    panel.display.updateHandlePosition();
    EXPECT_NEAR (panel.display.handleBounds.getCentreX(), w * static_cast<float> (key ("c0")), 0.01f);
}

TEST_F (TiltEqPanelTest, PowerHidesTheDisplayAndTheLayoutStacksDisplayCutoffsAndKnobs)
{
    // Power ends on, so the layout below is measured with the display visible.
    for (bool on : { false, true })
    {
        panel.unitTree.setProperty ("F_D4_a0", on, nullptr);
        MessagePump::deliverPending();
        panel.updatePowerState();
        EXPECT_EQ (panel.display.isVisible(), on);
        EXPECT_EQ (panel.cutoffBoxes[FX_TiltEqPnl::lowPassBox].isEnabled(), on);
        EXPECT_EQ (panel.knobs[FX_TiltEqPnl::qKnob].isEnabled(), on);
    }

    const auto content = panel.bodyArea;
    const auto shown = panel.display.getBounds();
    const auto hp = panel.cutoffBoxes[FX_TiltEqPnl::highPassBox].getBounds();
    const auto lp = panel.cutoffBoxes[FX_TiltEqPnl::lowPassBox].getBounds();
    EXPECT_TRUE (content.contains (shown));
    // A rectangle's bottom and right lie just past its last pixel, so these strict comparisons
    // demand a gap of at least one pixel; a knob label may touch its knob.
    EXPECT_LT (shown.getBottom(), hp.getY());
    EXPECT_EQ (hp.getY(), lp.getY());
    EXPECT_LT (hp.getRight(), lp.getX());
    EXPECT_LT (panel.cutoffLabels[FX_TiltEqPnl::lowPassBox].getRight(), lp.getX());

    for (size_t i = 0; i < panel.knobs.size(); ++i)
    {
        const auto knob = panel.knobs[i].getBounds();
        EXPECT_LT (hp.getBottom(), panel.knobLabels[i].getY()) << i;
        EXPECT_LE (panel.knobLabels[i].getBottom(), knob.getY()) << i;
        EXPECT_TRUE (content.contains (knob)) << i;
        if (i > 0)
        {
            EXPECT_LT (panel.knobs[i - 1].getRight(), knob.getX()) << i;
        }
    }
}

TEST (TiltEqDispPanel, CurveLevelsFollowTheDecibelScaleAndRunPastTheRightEdge)
{
    struct Case { double magnitude; float y; };
    // The scale is linear in decibels: 0 dB lies at half height and 12.9 dB moves the curve by
    // 0.45 e, so the view ends near 12.9 * 0.5 / 0.45, about 14.3 dB either way.
    const Case cases[] { { 1.0, 0.5f * e },
                         { std::pow (10.0, 12.9 / 20.0), 0.05f * e },
                         { std::pow (10.0, -12.9 / 20.0), 0.95f * e } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.magnitude);
        DisplayFixture f;
        f.publishFlat (c.magnitude);
        const auto curve = f.display.curve.getPath().getBounds();
        EXPECT_NEAR (curve.getCentreY(), c.y, 0.01f);
        EXPECT_NEAR (curve.getX(), 0.0f, 0.01f);
        // 77 points span 76 spacings, and the curve then runs on by 0.1 of the width. The empty
        // response below consists of that tail alone, 0.1 * 200 = 20 pixels.
        EXPECT_NEAR (curve.getRight(), (76.0f * FxResponseGrid::pointSpacing + 0.1f) * d, 0.05f);
    }

    // Silence sinks to -100 dB, far below; an empty response is the one segment along the top.
    DisplayFixture f;
    // At 0.45 e per 12.9 dB, -100 dB lands near 0.5 e + 3.49 e = 3.99 e, well past the 3 e limit.
    f.publishFlat (0.0);
    EXPECT_GT (f.display.curve.getPath().getBounds().getY(), 3.0f * e);
    f.publishFlat (1.0, 0);
    const auto empty = f.display.curve.getPath().getBounds();
    EXPECT_NEAR (empty.getCentreY(), 0.0f, 0.01f);
    EXPECT_NEAR (empty.getRight(), 0.1f * d, 0.01f);
}

TEST (TiltEqDispPanel, GridMarksDecadesAndZeroDbAndDisablingHidesOnlyCurveAndHandle)
{
    DisplayFixture f;
    const auto& main = f.display.mainGrid.getPath();
    // The three lines are about 0.3447 of the width apart, one decade each. They are probed at a
    // quarter of the height, away from the 0 dB line at half height, so a hit there means a
    // vertical line.
    for (const float share : { 0.20755371f, 0.5522684f, 0.8969809f })
        EXPECT_TRUE (main.contains (share * d, e * 0.25f)) << share;
    EXPECT_FALSE (main.contains (0.3f * d, e * 0.25f));
    EXPECT_TRUE (main.contains (0.3f * d, e * 0.5f + 1.0f));
    EXPECT_TRUE (f.display.fineGrid.getPath().contains (d * 18.013f / 256.0f, e * 0.25f));
    EXPECT_TRUE (f.display.fineGrid.getPath().contains (d * 0.3f, e / 8.0f));

    f.publishFlat (1.0);
    f.display.setEnabled (false);
    EXPECT_FALSE (f.display.curve.isVisible());
    EXPECT_FALSE (f.display.handle.isVisible());
    EXPECT_TRUE (f.display.mainGrid.isVisible());
    EXPECT_TRUE (f.display.gridBackground.isVisible());
    f.display.setEnabled (true);
    // Nothing was published in between, so the curve comes back without new data.
    EXPECT_TRUE (f.display.curve.isVisible());
}

TEST (TiltEqDispPanel, HandleIsDrawnInsideAtTheEdgeButHoversOnItsUnclampedPlace)
{
    DisplayFixture f;
    f.fxData.tiltEq.centre.base = 0.0f;
    f.fxData.tiltEq.tilt.base = 0.5f;
    f.display.updateHandlePosition();

    // handleBounds keeps the unclamped place: with the centre at 0 the square reaches past the
    // left edge, while the drawn shape is pushed back inside.
    const auto square = f.display.handleBounds;
    ASSERT_LT (square.getX(), 0.0f);
    // Tells the hovered shape from the idle one: the middle of a disc lies inside its path, the
    // middle of a ring does not.
    auto isDisc = [&f]
    {
        const auto& path = f.display.handle.getPath();
        return path.contains (path.getBounds().getCentre());
    };
    EXPECT_FALSE (isDisc());

    // Left of the view but inside the square: hovered, a disc flush with the left edge.
    f.display.mouseMove (makeLeftClick (f.display, { square.getX() + 1.0f, square.getCentreY() }));
    EXPECT_TRUE (isDisc());
    EXPECT_NEAR (f.display.handle.getPath().getBounds().getX(), 0.0f, 0.01f);

    // On the drawn disc but right of the square: not hovered, a ring again.
    f.display.mouseMove (makeLeftClick (f.display, { square.getRight() + 1.0f, square.getCentreY() }));
    EXPECT_FALSE (isDisc());
}
