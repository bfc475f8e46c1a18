/*
 * Tests the overdrive unit's panel: control texts, reset, modes, power and the arrangement of its
 * parts. The tests write F_E2_ properties to the tree the panel is attached to, then bring the
 * panel up to date by hand: ModeSelectorProbe makes the selector follow a stored mode, and
 * updatePowerState() applies a stored power flag after the pending messages. Modes must leave the
 * knobs and band sliders usable, while power off disables the controls.
 */
#include "gui/effects/units/distortion/FX_OdDistPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ModeSelectorProbe.h"
#include "tests/support/PropertyWriteLog.h"

#include <utility>
#include <vector>

namespace
{
/** An overdrive panel made by the factory and attached to the rig's tree, at a 250-pixel rack's size. */
class OdDistPanelTest : public FxRackFixture
{
protected:
    // The panel reference needs made to be initialised first, which the order of the two members
    // below ensures; a unit of another type makes the cast throw.
    OdDistPanelTest() : made (attachAlone (22)), panel (dynamic_cast<FX_OdDistPnl&> (*made))
    {
        panel.setSize (225, 250);
        MessagePump::deliverPending();
    }

    std::unique_ptr<FX_UnitPanelBase> made;
    FX_OdDistPnl& panel;
};
} // namespace

TEST_F (OdDistPanelTest, ControlsShowTheirTextsAndOnlyGainAndBandsAreBipolar)
{
    struct Case { juce::Slider& control; double value; const char* text; };
    auto& knobs = panel.knobs;
    auto& bands = panel.bandSliders;
    // Gain spans 24 dB and goes down to the next tenth. 0.5001 is +0.0024 dB and reads +0 dB,
    // 0.4999 is -0.0024 dB and reads -0.1 dB: the sign comes from the value before it is cut, and
    // the smallest step below zero already shows a full tenth.
    const Case cases[] { { knobs[FX_OdDistPnl::driveKnob].slider, 0.0, "0" },
                         { knobs[FX_OdDistPnl::driveKnob].slider, 1.0, "100" },
                         { knobs[FX_OdDistPnl::gainKnob].slider, 0.5001, "+0 dB" },
                         { knobs[FX_OdDistPnl::gainKnob].slider, 0.4999, "-0.1 dB" },
                         { knobs[FX_OdDistPnl::gainKnob].slider, 0.0, "-12 dB" },
                         { knobs[FX_OdDistPnl::gainKnob].slider, 1.0, "+12 dB" },
                         { knobs[FX_OdDistPnl::mixKnob].slider, 0.125, "12 %" },
                         { bands[FX_OdDistPnl::lowBand], 0.0, "-10 dB" },
                         { bands[FX_OdDistPnl::midBand], 0.5, "0 dB" },
                         { bands[FX_OdDistPnl::highBand], 1.0, "+10 dB" } };
    for (const auto& c : cases)
        EXPECT_EQ (c.control.getTextFromValue (c.value), c.text) << c.control.getName() << " at " << c.value;

    for (size_t i = 0; i < knobs.size(); ++i)
        EXPECT_EQ (knobs[i].slider.getProperties().contains ("biflag"), i == FX_OdDistPnl::gainKnob) << i;
    // The bands run from -10 to +10 dB around 0.5 and so carry the same property as the gain knob.
    for (auto& band : bands)
        EXPECT_TRUE (band.getProperties().contains ("biflag")) << band.getName();
}

TEST_F (OdDistPanelTest, ResetWritesTheDefaultsInOrderWithoutUndo)
{
    std::vector<std::pair<juce::String, double>> defaults { { "0", 0.0 }, { "a0", 1.0 }, { "z0", 0.0 }, { "f0", 0.0 },
                                                            { "j0", 0.5 }, { "k0", 0.5 }, { "l0", 0.5 } };
    // After the seven keys above come five per stem, 22 in all, and only number 0 of each stem
    // takes the value given here.
    for (const auto& [stem, value] : { std::pair ("c", 0.0), std::pair ("d", 0.5), std::pair ("e", 1.0) })
        for (int i = 0; i <= 4; ++i)
            defaults.emplace_back (juce::String (stem) + juce::String (i), i == 0 ? value : 0.0);

    juce::StringArray expected;
    for (const auto& [suffix, value] : defaults)
    {
        expected.add ("F_E2_" + suffix);
        // 2.0 for the mode and 0.25 for the rest differ from the defaults, so each write by the
        // reset is a change that the tree reports.
        panel.unitTree.setProperty (expected.strings.getLast(), suffix == "f0" ? 2.0 : 0.25, nullptr);
    }
    undoManager.clearUndoHistory();

    PropertyWriteLog log (panel.unitTree);
    panel.resetToDefaults();
    EXPECT_EQ (log.keys, expected);
    EXPECT_FALSE (undoManager.canUndo());
    for (const auto& [suffix, value] : defaults)
        EXPECT_EQ (static_cast<double> (panel.unitTree[juce::Identifier ("F_E2_" + suffix)]), value) << suffix;

    // The reset wrote mode 0 to the tree; the selector is made to follow before its shown button
    // is read.
    ASSERT_TRUE (ModeSelectorProbe::follow (panel.modeSelector, 100));
    EXPECT_EQ (ModeSelectorProbe::shownIndex (panel.modeSelector), 0);
}

TEST_F (OdDistPanelTest, EveryModeKeepsAllControlsAndPowerDisablesThem)
{
    for (const double mode : { 1.0, 2.0 })
    {
        panel.unitTree.setProperty ("F_E2_f0", mode, nullptr);
        ASSERT_TRUE (ModeSelectorProbe::follow (panel.modeSelector, 100));
        EXPECT_EQ (ModeSelectorProbe::shownIndex (panel.modeSelector), static_cast<int> (mode));
        for (auto& band : panel.bandSliders)
            EXPECT_TRUE (band.isVisible() && band.isEnabled()) << mode;
        for (auto& knob : panel.knobs)
            EXPECT_TRUE (knob.isVisible() && knob.isEnabled()) << mode;
    }

    // Off before on: the second pass shows that power brings back what the first one disabled.
    for (bool on : { false, true })
    {
        panel.unitTree.setProperty ("F_E2_a0", on, nullptr);
        MessagePump::deliverPending();
        panel.updatePowerState();
        EXPECT_EQ (panel.modeSelector.isEnabled(), on);
        EXPECT_EQ (panel.bandSliders[FX_OdDistPnl::highBand].isEnabled(), on);
        EXPECT_EQ (panel.bandLabels[FX_OdDistPnl::lowBand].isEnabled(), on);
        EXPECT_EQ (panel.knobs[FX_OdDistPnl::mixKnob].isEnabled(), on);
        EXPECT_EQ (panel.ctrlSeqTarget.isEnabled(), on);
    }
}

TEST_F (OdDistPanelTest, LayoutStacksBandBoxSelectorWithDriveAndGainWithMix)
{
    const auto content = panel.bodyArea;
    const auto frame = panel.frame.getPath().getBounds().toNearestInt();
    EXPECT_TRUE (content.contains (frame));

    for (size_t i = 0; i < panel.bandSliders.size(); ++i)
    {
        const auto slider = panel.bandSliders[i].getBounds();
        EXPECT_TRUE (frame.contains (slider)) << i;
        EXPECT_TRUE (frame.contains (panel.bandLabels[i].getBounds())) << i;
        // A label may touch its slider, as getBottom() is one past its last pixel, but
        // neighbouring sliders need a gap of at least one pixel.
        EXPECT_LE (panel.bandLabels[i].getBottom(), slider.getY()) << i;
        if (i > 0)
        {
            EXPECT_LT (panel.bandSliders[i - 1].getRight(), slider.getX()) << i;
        }
    }

    const auto selector = panel.modeSelector.getBounds();
    const auto drive = panel.knobs[FX_OdDistPnl::driveKnob].getBounds();
    const auto gain = panel.knobs[FX_OdDistPnl::gainKnob].getBounds();
    const auto mix = panel.knobs[FX_OdDistPnl::mixKnob].getBounds();
    EXPECT_LT (frame.getBottom(), selector.getY());
    EXPECT_LT (selector.getRight(), drive.getX());
    EXPECT_LT (panel.knobLabels[FX_OdDistPnl::driveKnob].getBottom(), drive.getY());
    EXPECT_LE (drive.getBottom(), panel.knobLabels[FX_OdDistPnl::gainKnob].getY());
    // Gain and mix share the lower row, with mix in drive's column.
    EXPECT_EQ (gain.getY(), mix.getY());
    EXPECT_EQ (gain.getX(), panel.knobLabels[FX_OdDistPnl::gainKnob].getX());
    EXPECT_EQ (mix.getX(), drive.getX());
    EXPECT_LE (mix.getBottom(), content.getBottom());
}
