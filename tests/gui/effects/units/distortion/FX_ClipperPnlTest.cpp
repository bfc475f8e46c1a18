/*
 * Tests the clipper unit's panel: control texts, reset, the curve drawn for a mode, enabled and
 * power states, and layout. The tests change the unit by writing F_E1_ properties to its tree,
 * F_E1_h0 being the mode. A mode passes from the tree to the selector when it follows, then to the
 * curve when the tell timer fires; the tests run both steps by hand, in that order. The ClipCurve
 * tests need no panel and check the static chain of trace, fit and stroke.
 */
#include "gui/effects/units/distortion/FX_ClipperPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ModeSelectorProbe.h"
#include "tests/support/PathPoints.h"
#include "tests/support/PropertyWriteLog.h"

#include <utility>
#include <vector>

namespace
{
/** A clipper panel made by the factory and attached to the rig's tree, at a 250-pixel rack's size. */
class ClipperPanelTest : public FxRackFixture
{
protected:
    // The cast to a reference throws std::bad_cast if the factory builds another type for 21, so a
    // wrong mapping fails before the test body runs.
    ClipperPanelTest() : made (attachAlone (21)), panel (dynamic_cast<FX_ClipperPnl&> (*made))
    {
        panel.setSize (275, 250);
        MessagePump::deliverPending();
    }

    /** The finished curve of a mode in the panel's current curve area. */
    juce::Path expectedCurve (int mode) const
    {
        const auto target = FX_ShaperPanelBase::targetBox (panel.curveArea);
        return FX_ShaperPanelBase::strokeOutline (
            FX_ShaperPanelBase::fitToBox (FX_ClipperPnl::traceClipCurve (mode, panel.curveArea), target), target);
    }

    /** A stored mode change, followed by the selector after 100 ms and told to the panel 10 ms later. */
    void loadMode (double mode)
    {
        // Written straight to the tree, without an undo step. An ASSERT that fails below only
        // leaves this helper; the calling test goes on.
        panel.unitTree.setProperty ("F_E1_h0", mode, nullptr);
        ASSERT_TRUE (ModeSelectorProbe::follow (panel.modeSelector, 100));
        ASSERT_TRUE (panel.modeSelector.isTimerRunning (KwModeSelectorBase::tellTimer));
        EXPECT_EQ (panel.modeSelector.getTimerInterval (KwModeSelectorBase::tellTimer), 10);
        panel.modeSelector.timerCallback (KwModeSelectorBase::tellTimer);
    }

    // Must stay declared before panel: members are initialised in this order, and panel refers to
    // the object that made owns.
    std::unique_ptr<FX_UnitPanelBase> made;
    FX_ClipperPnl& panel;
};

const juce::Rectangle<float> area { 10.0f, 20.0f, 200.0f, 100.0f };
} // namespace

TEST_F (ClipperPanelTest, ControlsShowTheirTextsAndResetWritesExactlyTheDefaults)
{
    struct Case { juce::Slider& control; double value; const char* text; };
    auto& knobs = panel.knobs;
    auto& boxes = panel.cutoffBoxes;
    // The texts cut, they do not round: drive 0.555 is 12 * 0.555 = 6.66 and reads 6.6 dB, mix
    // 0.125 is 12.5 and reads 12 %. Gain maps 0 to 1 onto -12 to +12 dB, so its middle is 0 dB and
    // has no sign. The cutoff boxes read OFF at opposite ends, high pass at 0 and low pass at 1.
    const Case cases[] { { knobs[FX_ShaperPanelBase::driveKnob].slider, 0.555, "6.6 dB" },
                         { knobs[FX_ShaperPanelBase::driveKnob].slider, 1.0, "12 dB" },
                         { knobs[FX_ShaperPanelBase::gainKnob].slider, 0.5, "0 dB" },
                         { knobs[FX_ShaperPanelBase::gainKnob].slider, 1.0, "+12 dB" },
                         { knobs[FX_ShaperPanelBase::gainKnob].slider, 0.0, "-12 dB" },
                         { knobs[FX_ShaperPanelBase::mixKnob].slider, 0.125, "12 %" },
                         { boxes[FX_ShaperPanelBase::highPassBox], 0.0, "OFF" },
                         { boxes[FX_ShaperPanelBase::highPassBox], 1.0, "1500Hz" },
                         { boxes[FX_ShaperPanelBase::lowPassBox], 0.0, "100Hz" },
                         { boxes[FX_ShaperPanelBase::lowPassBox], 1.0, "OFF" } };
    for (const auto& c : cases)
        EXPECT_EQ (c.control.getTextFromValue (c.value), c.text) << c.control.getName() << " at " << c.value;

    for (size_t i = 0; i < knobs.size(); ++i)
        EXPECT_EQ (knobs[i].slider.getProperties().contains ("biflag"), i == FX_ShaperPanelBase::gainKnob) << i;

    // Away from every default, then reset: the defaults as doubles, with no undo step.
    std::vector<std::pair<juce::String, double>> defaults { { "0", 0.0 }, { "a0", 1.0 }, { "z0", 0.0 } };
    // The list order is the order in which the writes are expected. Each stem gives five keys,
    // such as d0 to d4, and only number 0 takes the stem's value; with three keys before and three
    // after, that makes 21.
    for (const auto& [stem, value] : { std::pair ("c", 0.0), std::pair ("d", 0.5), std::pair ("e", 1.0) })
        for (int i = 0; i <= 4; ++i)
            defaults.emplace_back (juce::String (stem) + juce::String (i), i == 0 ? value : 0.0);
    defaults.insert (defaults.end(), { { "f0", 0.0 }, { "g0", 1.0 }, { "h0", 0.0 } });

    juce::StringArray expected;
    for (const auto& [suffix, value] : defaults)
    {
        expected.add ("F_E1_" + suffix);
        // A value tree tells its listeners only about a changed value, so each key is first moved
        // off its default: 0.25 is none of 0, 0.5 and 1, and the mode gets 3.
        panel.unitTree.setProperty (expected.strings.getLast(), suffix == "h0" ? 3.0 : 0.25, nullptr);
    }
    // Cleared after the setup, so anything undoable later comes from the reset.
    undoManager.clearUndoHistory();

    PropertyWriteLog log (panel.unitTree);
    panel.resetToDefaults();
    EXPECT_EQ (log.keys, expected);
    EXPECT_FALSE (undoManager.canUndo());
    for (const auto& [suffix, value] : defaults)
        EXPECT_EQ (static_cast<double> (panel.unitTree[juce::Identifier ("F_E1_" + suffix)]), value) << suffix;
}

TEST (ClipCurve, EveryModeFillsTheTargetBoxWithItsShape)
{
    const auto target = FX_ShaperPanelBase::targetBox (area);
    EXPECT_EQ (target, juce::Rectangle<float> (11.0f, 31.0f, 198.0f, 78.0f));

    for (int mode = 0; mode < 4; ++mode)
    {
        const auto fitted = FX_ShaperPanelBase::fitToBox (FX_ClipperPnl::traceClipCurve (mode, area), target);
        const auto points = pathPoints (fitted);
        ASSERT_EQ (points.size(), 1024u) << mode;
        const auto bounds = fitted.getBounds();
        EXPECT_NEAR (bounds.getX(), target.getX(), 1e-3f) << mode;
        EXPECT_NEAR (bounds.getY(), target.getY(), 1e-3f) << mode;
        EXPECT_NEAR (bounds.getRight(), target.getRight(), 1e-3f) << mode;
        EXPECT_NEAR (bounds.getBottom(), target.getBottom(), 1e-3f) << mode;

        // Rising to the right: the low end in the lower half, the high end in the upper half;
        // all but the sine end on the box's bottom and top.
        EXPECT_GT (points.front().y, target.getCentreY()) << mode;
        EXPECT_LT (points.back().y, target.getCentreY()) << mode;
        if (mode < 3)
        {
            EXPECT_NEAR (points.front().y, target.getBottom(), 1e-3f) << mode;
            EXPECT_NEAR (points.back().y, target.getY(), 1e-3f) << mode;
        }
    }

    // The soft curve's ends -0.9487 and 0.9485 are the ones touching the edges; the cubic's
    // flat parts lie on them, and its middle passes through the box's centre.
    const auto soft = pathPoints (FX_ClipperPnl::traceClipCurve (1, area));
    // The raw trace stores minus the level times the height, without the area's origin, because y
    // grows downwards. Negating and dividing by the height gives the level back; fitToBox later
    // puts the curve in place.
    EXPECT_NEAR (-soft.front().y / area.getHeight(), -0.9487f, 1e-4f);
    EXPECT_NEAR (-soft.back().y / area.getHeight(), 0.9485f, 1e-4f);

    const auto cubic = pathPoints (FX_ShaperPanelBase::fitToBox (FX_ClipperPnl::traceClipCurve (2, area), target));
    for (size_t i : { size_t (0), size_t (100), size_t (340) })
        EXPECT_NEAR (cubic[i].y, target.getBottom(), 1e-3f) << i;
    for (size_t i : { size_t (683), size_t (900), size_t (1023) })
        EXPECT_NEAR (cubic[i].y, target.getY(), 1e-3f) << i;
    // Point 512 has 512 points before it and 511 after, which fits the soft curve's upper end
    // being slightly smaller than its lower one.
    EXPECT_NEAR (cubic[512].y, target.getCentreY(), 1e-3f);
}

TEST (ClipCurve, StrokeIsThreePercentOfTheBoxClampedToOneToThreePixels)
{
    struct Case { float areaHeight, thickness; };
    // The box takes 78 percent of the area's height, and the stroke 3 percent of that. 50 gives 39
    // and 1.17; 10 gives 0.234, raised to 1; 200 gives 4.68, cut to 3.
    for (const auto& c : { Case { 10.0f, 1.0f }, Case { 50.0f, 1.17f }, Case { 200.0f, 3.0f } })
    {
        const juce::Rectangle<float> box (0.0f, 0.0f, 100.0f, c.areaHeight);
        const auto target = FX_ShaperPanelBase::targetBox (box);
        EXPECT_FLOAT_EQ (FX_ShaperPanelBase::strokeThickness (target.getHeight()), c.thickness) << c.areaHeight;

        // The hard curve's upper flat part, stroked, is that thick about the box's top.
        const auto stroked = FX_ShaperPanelBase::strokeOutline (
            FX_ShaperPanelBase::fitToBox (FX_ClipperPnl::traceClipCurve (0, box), target), target);
        // Nine tenths across lies on the flat part. The probes at 0.8 and 1.2 times half the
        // thickness fall just inside and just outside the stroke: for 3 pixels, 1.2 and 1.8 from
        // its centre line.
        const float x = target.getX() + target.getWidth() * 0.9f, half = c.thickness * 0.5f;
        EXPECT_TRUE (stroked.contains (x, target.getY() + half * 0.8f)) << c.areaHeight;
        EXPECT_TRUE (stroked.contains (x, target.getY() - half * 0.8f)) << c.areaHeight;
        EXPECT_FALSE (stroked.contains (x, target.getY() + half * 1.2f)) << c.areaHeight;
        EXPECT_FALSE (stroked.contains (x, target.getY() - half * 1.2f)) << c.areaHeight;
    }
}

TEST_F (ClipperPanelTest, LoadedModeTurnsItsButtonOnAndRedrawsTheCurveAMomentLater)
{
    // With no room to draw, both paths could be empty and the comparisons below would prove
    // nothing.
    ASSERT_GT (panel.curveArea.getWidth(), 2.0f);
    EXPECT_EQ (panel.curve.getPath(), expectedCurve (0));

    // Not loadMode(), which would fire the tell timer too and leave no chance to look at the curve
    // in between.
    panel.unitTree.setProperty ("F_E1_h0", 2.0, nullptr);
    ASSERT_TRUE (ModeSelectorProbe::follow (panel.modeSelector, 100));
    EXPECT_EQ (ModeSelectorProbe::shownIndex (panel.modeSelector), 2);
    EXPECT_EQ (panel.modeSelector.getButton (2).getButtonText(), "3");
    // Told 10 ms after the follow: until then the hard curve stays.
    EXPECT_EQ (panel.curve.getPath(), expectedCurve (0));
    panel.modeSelector.timerCallback (KwModeSelectorBase::tellTimer);
    EXPECT_EQ (panel.curve.getPath(), expectedCurve (2));

    // Initialize returns to the first button and the hard curve.
    panel.resetToDefaults();
    ASSERT_TRUE (ModeSelectorProbe::follow (panel.modeSelector, 100));
    panel.modeSelector.timerCallback (KwModeSelectorBase::tellTimer);
    EXPECT_EQ (ModeSelectorProbe::shownIndex (panel.modeSelector), 0);
    EXPECT_EQ (panel.curve.getPath(), expectedCurve (0));
}

TEST_F (ClipperPanelTest, DisabledPanelHidesAndKeepsItsCurveUntilTheNextLayout)
{
    panel.setEnabled (false);
    EXPECT_FALSE (panel.curve.isVisible());
    // The selector takes the new mode, but the curve is not rebuilt while the panel is disabled.
    loadMode (3);
    EXPECT_EQ (panel.modeSelector.getCurrentIndex(), 3);
    EXPECT_EQ (panel.curve.getPath(), expectedCurve (0));

    panel.setEnabled (true);
    EXPECT_TRUE (panel.curve.isVisible());
    EXPECT_EQ (panel.curve.getPath(), expectedCurve (0));
    // Called directly, since setSize() with an unchanged size would not lead to resized().
    panel.resized();
    EXPECT_EQ (panel.curve.getPath(), expectedCurve (3));

    // Power off hides the curve and disables the controls, the selector and the lane slot with them.
    for (bool on : { false, true })
    {
        // Off first, then on, so both changes are tested and the panel ends powered.
        panel.unitTree.setProperty ("F_E1_a0", on, nullptr);
        MessagePump::deliverPending();
        panel.updatePowerState();
        EXPECT_EQ (panel.curve.isVisible(), on);
        EXPECT_EQ (panel.modeSelector.isEnabled(), on);
        EXPECT_EQ (panel.cutoffBoxes[FX_ShaperPanelBase::lowPassBox].isEnabled(), on);
        EXPECT_EQ (panel.knobs[FX_ShaperPanelBase::mixKnob].isEnabled(), on);
        EXPECT_EQ (panel.ctrlSeqTarget.isEnabled(), on);
    }
}

TEST_F (ClipperPanelTest, LayoutPutsSelectorBesideTheDisplayOverCutoffsAndKnobs)
{
    const auto content = panel.bodyArea;
    const auto selector = panel.modeSelector.getBounds();
    const auto hp = panel.cutoffBoxes[FX_ShaperPanelBase::highPassBox].getBounds();
    const auto lp = panel.cutoffBoxes[FX_ShaperPanelBase::lowPassBox].getBounds();

    EXPECT_TRUE (content.contains (selector));
    EXPECT_LT (static_cast<float> (selector.getRight()), panel.curveArea.getX());
    EXPECT_EQ (selector.getY() + 1, static_cast<int> (panel.curveArea.getY()));
    EXPECT_LT (panel.curveArea.getBottom(), static_cast<float> (hp.getY()));
    EXPECT_EQ (hp.getY(), lp.getY());
    // getRight() and getBottom() lie one past the last pixel, so a strict comparison asks for at
    // least one free pixel between neighbours.
    EXPECT_LT (hp.getRight(), panel.cutoffLabels[FX_ShaperPanelBase::lowPassBox].getX());

    for (size_t i = 0; i < panel.knobs.size(); ++i)
    {
        const auto knob = panel.knobs[i].getBounds();
        EXPECT_LT (hp.getBottom(), panel.knobLabels[i].getY()) << i;
        EXPECT_LT (panel.knobLabels[i].getBottom(), knob.getY()) << i;
        EXPECT_TRUE (content.contains (knob)) << i;
        if (i > 0)
        {
            EXPECT_LT (panel.knobs[i - 1].getRight(), knob.getX()) << i;
        }
    }
}
