/*
 * Tests the lo-fi unit's panel: fresh texts and tooltips, reset, power and minimising, and the
 * pixel layout. The fixture attaches a factory-made panel to a property tree, and the tests write
 * F_E0_ properties there, deliver the pending messages and then look at the controls. Unlike
 * power, the mode in F_E0_i0 must leave the display, knobs and cutoff boxes as they are. The
 * display has a watchdog timer of its own, which a test ticks by hand.
 */
#include "gui/effects/units/distortion/FX_LofiPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/PropertyWriteLog.h"

#include <utility>
#include <vector>

namespace
{
/** A lo-fi panel made by the factory and attached to the rig's tree, at a 250-pixel rack's size. */
class LofiPanelTest : public FxRackFixture
{
protected:
    LofiPanelTest() : made (attachAlone (20)), panel (dynamic_cast<FX_LofiPnl&> (*made))
    {
        panel.setSize (333, 250);
        MessagePump::deliverPending();
    }

    // Uses the slider's current value, so the text also shows which value the control started
    // with.
    static juce::String textOf (juce::Slider& slider) { return slider.getTextFromValue (slider.getValue()); }

    std::unique_ptr<FX_UnitPanelBase> made;
    FX_LofiPnl& panel;
};

using Bounds = juce::Rectangle<int>;
} // namespace

TEST_F (LofiPanelTest, FreshUnitShowsItsDefaultTextsAndResetWritesTheDefaultsInOrder)
{
    const char* knobTexts[] { "44.1 kHz", "16 Bit", "100", "100 %" };
    const char* tooltips[] { "Sets the sampling rate", "Sets the bit depth", "Sets the the quality of the bit reduction",
                             "Adjusts the mix balance" };
    // Each array needs one entry per knob, in the panel's order: the loop runs to knobs.size() and
    // would read past a shorter array.
    for (size_t i = 0; i < panel.knobs.size(); ++i)
    {
        EXPECT_EQ (textOf (panel.knobs[i].slider), knobTexts[i]) << i;
        EXPECT_EQ (panel.knobs[i].slider.getTooltip(), tooltips[i]) << i;
        EXPECT_EQ (panel.knobs[i].slider.getName(), panel.knobLabels[i].getText()) << i;
        EXPECT_FALSE (panel.knobs[i].slider.getProperties().contains ("biflag")) << i;
    }
    EXPECT_EQ (textOf (panel.cutoffBoxes[FX_LofiPnl::highPassBox]), "OFF");
    EXPECT_EQ (textOf (panel.cutoffBoxes[FX_LofiPnl::lowPassBox]), "OFF");
    EXPECT_EQ (panel.cutoffBoxes[FX_LofiPnl::highPassBox].getTooltip(), "Sets the cutoff frequency of the highpass filter");
    EXPECT_EQ (panel.cutoffBoxes[FX_LofiPnl::lowPassBox].getTooltip(), "Sets the cutoff frequency of the lowpass filter");

    std::vector<std::pair<juce::String, double>> defaults { { "0", 0.0 },  { "a0", 1.0 }, { "z0", 0.0 },
                                                            { "g0", 0.0 }, { "h0", 1.0 }, { "i0", 0.0 } };
    // The six keys above are written first, then c0 to f4 stem by stem. Only number 0 of a stem is
    // 1.0, and the list has 6 + 20 = 26 entries.
    for (const char* stem : { "c", "d", "e", "f" })
        for (int i = 0; i <= 4; ++i)
            defaults.emplace_back (juce::String (stem) + juce::String (i), i == 0 ? 1.0 : 0.0);

    juce::StringArray expected;
    for (const auto& [suffix, value] : defaults)
    {
        expected.add ("F_E0_" + suffix);
        // No key is left at its default, since a value tree reports only real changes and the
        // reset's write would go unnoticed.
        panel.unitTree.setProperty (expected.strings.getLast(), suffix == "i0" ? 2.0 : 0.25, nullptr);
    }
    undoManager.clearUndoHistory();

    PropertyWriteLog log (panel.unitTree);
    panel.resetToDefaults();
    EXPECT_EQ (log.keys, expected);
    EXPECT_FALSE (undoManager.canUndo());
    for (const auto& [suffix, value] : defaults)
        EXPECT_EQ (static_cast<double> (panel.unitTree[juce::Identifier ("F_E0_" + suffix)]), value) << suffix;
}

TEST_F (LofiPanelTest, TheModeChangesNothingOnThePanelAndPowerHidesTheDisplay)
{
    // Mode 0 is the default, so only changes away from it are tried.
    for (const double mode : { 1.0, 2.0 })
    {
        panel.unitTree.setProperty ("F_E0_i0", mode, nullptr);
        MessagePump::deliverPending();
        EXPECT_TRUE (panel.display.isVisible()) << mode;
        for (const auto& knob : panel.knobs)
            EXPECT_TRUE (knob.isVisible() && knob.isEnabled()) << mode;
        for (const auto& box : panel.cutoffBoxes)
            EXPECT_TRUE (box.isVisible() && box.isEnabled()) << mode;
    }

    for (const bool on : { false, true })
    {
        panel.unitTree.setProperty ("F_E0_a0", on, nullptr);
        MessagePump::deliverPending();
        panel.updatePowerState();
        EXPECT_EQ (panel.display.isVisible(), on);
        EXPECT_EQ (panel.modeSelector.isEnabled(), on);
        EXPECT_EQ (panel.cutoffLabels[FX_LofiPnl::lowPassBox].isEnabled(), on);
    }

    // Minimised, the display's watchdog stops its polling.
    panel.unitTree.setProperty ("F_E0_z0", true, nullptr);
    MessagePump::deliverPending();
    // Ticked directly, so the test does not wait for the timer; polling and redrawing must both be
    // off afterwards.
    panel.display.timerCallback (LofiDispPanel::watchdogTimer);
    EXPECT_FALSE (panel.display.isTimerRunning (LofiDispPanel::pollTimer));
    EXPECT_FALSE (panel.display.isTimerRunning (LofiDispPanel::redrawTimer));
}

TEST_F (LofiPanelTest, LayoutPutsSelectorAndDisplayOnTopThenTheCutoffsThenTheKnobs)
{
    // 333 x 250: title strip 32, margin 7, inner area (39, 7, 287, 236).
    EXPECT_EQ (panel.modeSelector.getBounds(), Bounds (39, 7, 35, 97));
    EXPECT_EQ (panel.display.getBounds(), Bounds (81, 8, 244, 95));
    // Each label is 31 wide with a gap of 7 before its box, 46 + 31 + 7 = 84; the second pair is
    // the first one moved 164 to the right.
    EXPECT_EQ (panel.cutoffLabels[0].getBounds(), Bounds (46, 115, 31, 25));
    EXPECT_EQ (panel.cutoffBoxes[0].getBounds(), Bounds (84, 115, 71, 25));
    EXPECT_EQ (panel.cutoffLabels[1].getBounds(), Bounds (210, 115, 31, 25));
    EXPECT_EQ (panel.cutoffBoxes[1].getBounds(), Bounds (248, 115, 71, 25));

    // Columns repeat every 74 pixels, 66 for the knob and 8 between; a label ends at 156 + 22 =
    // 178, 2 above its knob.
    const int columns[] { 39, 113, 187, 261 };
    for (size_t i = 0; i < panel.knobs.size(); ++i)
    {
        EXPECT_EQ (panel.knobLabels[i].getBounds(), Bounds (columns[i], 156, 66, 22)) << i;
        EXPECT_EQ (panel.knobs[i].getBounds(), Bounds (columns[i], 180, 66, 62)) << i;
    }

    // The frame holds the display's box and the cutoff band.
    EXPECT_EQ (panel.frame.getPath().getBounds().toNearestInt(), Bounds (39, 7, 287, 140));
}
