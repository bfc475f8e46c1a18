/*
 * Checks the compressor panel on a real unit tree: control texts, the keys a reset writes, the
 * display's curve, the Makeup toggle and the column layout. Knob changes end up as tree keys such
 * as F_G0_c0, and the display follows those keys, so a test can drive it from either side. Some
 * work is queued, so tests deliver pending messages before they look at its result.
 */
#include "dsp/common/ModAmountCurves.h"
#include "gui/effects/units/dynamics/FX_CompPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"

#include <utility>
#include <vector>

namespace
{
/** A compressor panel made by the factory and attached to the rig's tree, at a 250-pixel unit. */
class CompPanelTest : public FxRackFixture
{
protected:
    // The cast to a reference throws std::bad_cast if the factory makes another panel type for 27,
    // so no test runs on the wrong panel.
    CompPanelTest() : made (attachAlone (27)), panel (dynamic_cast<FX_CompPnl&> (*made))
    {
        panel.setSize (375, 250);
        // Runs what attaching and resizing have queued; the deferred firstParams call is still
        // pending afterwards.
        MessagePump::deliverPending();
    }

    static juce::String textOf (juce::Slider& slider) { return slider.getTextFromValue (slider.getValue()); }

    // Must stay declared before panel: members are initialised in declaration order, and panel
    // refers to the object owned here.
    std::unique_ptr<FX_UnitPanelBase> made;
    FX_CompPnl& panel;
};
} // namespace

TEST_F (CompPanelTest, FreshUnitShowsItsDefaultTextsAndResetWritesExactlyTheDefaults)
{
    const char* knobTexts[] { "0 dB", "3  :  1", "0 dB", "100 %" };
    for (int i = 0; i < panel.knobs.size(); ++i)
        EXPECT_EQ (textOf (panel.knobs[i]->slider), knobTexts[i]) << i;
    EXPECT_EQ (textOf (panel.timeBoxes[FX_CompPnl::attackBox]), "15.91 ms");
    EXPECT_EQ (textOf (panel.timeBoxes[FX_CompPnl::releaseBox]), "174.7 ms");
    EXPECT_FALSE (panel.makeupButton.getToggleState());

    for (int i = 0; i < panel.knobs.size(); ++i)
        EXPECT_EQ (panel.knobs[i]->slider.getProperties().contains ("biflag"), i == FX_CompPnl::outGainKnob) << i;

    // Away from every default, then reset: the defaults in order, as doubles, with no undo step.
    std::vector<std::pair<juce::String, double>> defaults { { "0", 0.0 }, { "a0", 1.0 }, { "z0", 0.0 }, { "i0", 0.0 } };
    // Each stem stands for five keys: c0 takes the value, c1 to c4 take 0. The values are floats
    // widened to double, and 0.8728f widened is not equal to the double 0.8728.
    const std::pair<const char*, float> knobDefaults[] { { "c", 0.8728f }, { "d", 0.552f }, { "e", 0.5f }, { "f", 1.0f } };
    for (const auto& [stem, value] : knobDefaults)
        for (int i = 0; i <= 4; ++i)
            defaults.emplace_back (juce::String (stem) + juce::String (i), i == 0 ? static_cast<double> (value) : 0.0);
    defaults.emplace_back ("g0", static_cast<double> (0.15f));
    defaults.emplace_back ("h0", static_cast<double> (0.43f));

    expectResetWritesExactly (panel, defaults);
    EXPECT_FALSE (panel.makeupButton.getToggleState());
}

TEST_F (CompPanelTest, DisplayGetsTheKnobsHalfASecondAfterAttachingThenFollowsThemRaw)
{
    // Before the deferred call the display has no curve and threshold 1.
    EXPECT_TRUE (panel.firstParams.isPending());
    EXPECT_TRUE (panel.display.curvePath.getPath().isEmpty());
    EXPECT_EQ (panel.display.threshold, 1.0f);

    // The wait ends as soon as the call has run; if it never does, the test stops here, as the
    // checks below need a curve.
    ASSERT_TRUE (MessagePump::runUntil ([this] { return ! panel.firstParams.isPending(); }, 3000));
    EXPECT_FLOAT_EQ (panel.display.threshold, 0.8728f);
    EXPECT_FALSE (panel.display.curvePath.getPath().isEmpty());

    // Thresh 0.5 reads -19.38 dB, yet the display puts the point at half its axis.
    panel.knobs[FX_CompPnl::thresholdKnob]->slider.setValue (0.5, juce::sendNotificationSync);
    EXPECT_EQ (textOf (panel.knobs[FX_CompPnl::thresholdKnob]->slider), "-19.38 dB");
    EXPECT_FLOAT_EQ (panel.display.threshold, 0.5f);

    // Ratio 0 gives 1 / (1 + 9 * 0) = 1, so the curve stays 1:1 above the threshold.
    panel.knobs[FX_CompPnl::ratioKnob]->slider.setValue (0.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (panel.display.slope, 1.0f);

    // A load or an undo changes the keys, not the knobs: the display follows all the same.
    panel.unitTree.setProperty ("F_G0_c0", 0.25, nullptr);
    EXPECT_FLOAT_EQ (panel.display.threshold, 0.25f);
    // The 0.25 was written without an undo manager, so the step undone here is the knob's: the
    // ratio returns from 0 to its default 0.552, and the slope with it.
    undoManager.undo();
    EXPECT_FLOAT_EQ (panel.display.slope, 1.0f / (1.0f + 9.0f * skewedExpCurve (0.552f)));
    panel.timeBoxes[FX_CompPnl::releaseBox].setValue (1.0, juce::sendNotificationSync);
    EXPECT_EQ (textOf (panel.timeBoxes[FX_CompPnl::releaseBox]), "1200 ms");
}

TEST_F (CompPanelTest, MakeupIsABoundToggleInTheDirectionLook)
{
    auto& makeup = panel.makeupButton;
    EXPECT_EQ (&makeup.getLookAndFeel(), &panel.dirButtonLook.get());
    EXPECT_EQ (makeup.getButtonText(), "Makeup");
    EXPECT_EQ (makeup.getTooltip(), "With on, the level of the output signal will be adjusted automatically");
    EXPECT_EQ (makeup.getProperties()["bgcolor"].toString(), "ff4e4e4e");
    EXPECT_EQ (makeup.getProperties()["outlinecolor"].toString(), "ff222222");
    EXPECT_EQ (makeup.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffd4d4d4));
    EXPECT_EQ (makeup.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff414141));

    undoManager.clearUndoHistory();
    // triggerClick only posts the click, so i0 is written once the messages are delivered. The
    // history was cleared first, so canUndo proves that the click made an undo step.
    makeup.triggerClick();
    MessagePump::deliverPending();
    EXPECT_TRUE (static_cast<bool> (panel.unitTree["F_G0_i0"]));
    EXPECT_TRUE (undoManager.canUndo());
}

TEST_F (CompPanelTest, PowerHidesTheDisplayAndTheColumnsSitKnobsDisplaySide)
{
    // Off comes first so that each pass really changes a0, and the loop ends with the panel on for
    // the layout checks.
    for (bool on : { false, true })
    {
        panel.unitTree.setProperty ("F_G0_a0", on, nullptr);
        MessagePump::deliverPending();
        panel.updatePowerState();
        EXPECT_EQ (panel.display.isVisible(), on);
        EXPECT_EQ (panel.makeupButton.isEnabled(), on);
        EXPECT_EQ (panel.timeBoxes[FX_CompPnl::attackBox].isEnabled(), on);
    }

    const auto content = panel.bodyArea;
    const auto shown = panel.display.getBounds();
    const auto thresh = panel.knobs[FX_CompPnl::thresholdKnob]->getBounds();
    const auto ratio = panel.knobs[FX_CompPnl::ratioKnob]->getBounds();
    const auto outGain = panel.knobs[FX_CompPnl::outGainKnob]->getBounds();
    const auto mix = panel.knobs[FX_CompPnl::mixKnob]->getBounds();
    const auto attack = panel.timeBoxes[FX_CompPnl::attackBox].getBounds();
    const auto release = panel.timeBoxes[FX_CompPnl::releaseBox].getBounds();

    EXPECT_LT (thresh.getRight(), shown.getX());
    EXPECT_LT (thresh.getBottom(), ratio.getY());
    EXPECT_LT (shown.getRight(), outGain.getX());
    EXPECT_EQ (outGain.getY(), thresh.getY());
    EXPECT_LT (outGain.getBottom(), panel.makeupButton.getY());
    EXPECT_LT (panel.makeupButton.getBottom(), mix.getY());
    // The bottom margin is 3 % of the body's height, cut to whole pixels and kept within 1 to 12:
    // a height of 210 gives 6.3, so 6, while 20 gives 0, raised to 1.
    EXPECT_EQ (mix.getBottom(), content.getBottom() - juce::jlimit (1, 12, static_cast<int> (content.getHeight() * 0.03)));
    EXPECT_LT (shown.getBottom(), attack.getY());
    EXPECT_EQ (attack.getY(), release.getY());
    EXPECT_LT (attack.getRight(), release.getX());
    EXPECT_GE (attack.getX(), shown.getX());
    EXPECT_LE (release.getRight(), shown.getRight() + 6);
    EXPECT_LE (panel.boxLabels[FX_CompPnl::attackBox].getBottom(), attack.getY());
    for (const auto& r : { shown, thresh, ratio, outGain, mix, attack, release })
        EXPECT_TRUE (content.contains (r)) << r.toString();
}
