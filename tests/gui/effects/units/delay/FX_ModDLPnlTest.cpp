/*
 * Checks the modulated delay panel by what it leaves in its state tree and on its controls: which
 * F_B3_ properties get written and in what order, which knobs are enabled, and where they sit.
 * Each test calls attach() first, because binding the panel to the rack is what puts its default
 * values into unitTree. The test then changes the tree, the power button or the panel size and
 * reads the result back from the same panel.
 */
#include "gui/controls/StateBinder.h"
#include "gui/effects/units/delay/FX_ModDLPnl.h"
#include "tests/support/MessagePump.h"
#include "tests/support/PropertyWriteLog.h"

#include <gtest/gtest.h>

namespace
{
/** A modulated delay panel on its own effect rack tree, at the size a 181-pixel rack gives it. */
class ModDelayPanelTest : public testing::Test
{
protected:
    ModDelayPanelTest()
    {
        // Has to be set before attach() hands the binder to the panel, so that the undo check in
        // the reset test looks at the manager the binder really uses.
        binder.undoManager = &undo;
        panel.setSize (353, 181);
    }

    void attach()
    {
        panel.attachToState (rack, &binder);
        MessagePump::deliverPending();
    }

    // A property that does not exist comes back as a void var, which casts to 0.0, so a zero from
    // here does not prove that the key is present. Use hasProperty() for that.
    juce::var key (const juce::String& suffix) const { return panel.unitTree[juce::Identifier ("F_B3_" + suffix)]; }

    juce::String textOf (int knob)
    {
        auto& slider = panel.modKnobs[static_cast<size_t> (knob)].slider;
        return slider.getTextFromValue (slider.getValue());
    }

    // Declaration order matters: the binder points at undo and the panel is attached to both
    // binder and rack, so the panel has to be the last member, which makes it the first to be
    // destroyed.
    juce::UndoManager undo;
    StateBinder binder;
    juce::ValueTree rack { "fxmain" };
    FX_ModDLPnl panel { 4, nullptr };
};
} // namespace

TEST_F (ModDelayPanelTest, ResetWritesTheModulationKeysAfterTheDelayKeysAndShowsTheDefaultTexts)
{
    attach();
    const std::pair<const char*, double> knobs[] { { "p", 0.3673129975795746 }, { "q", 0.5 }, { "r", 0.5 }, { "s", 0.5 } };

    // ValueTree reports a write only when the value changes. Starting from 0.9, which is neither a
    // default nor 0.0, makes each reset write visible to the log; a0 and x0 below are moved off
    // their defaults for the same reason.
    for (const auto& [stem, value] : knobs)
        for (int i = 0; i <= 4; ++i)
            panel.unitTree.setProperty ("F_B3_" + juce::String (stem) + juce::String (i), 0.9, nullptr);
    panel.unitTree.setProperty ("F_B3_a0", false, nullptr).setProperty ("F_B3_x0", 0.9, nullptr);

    // Emptied just before the reset, so canUndo() further down speaks for the reset alone.
    undo.clearUndoHistory();
    juce::StringArray written;
    {
        PropertyWriteLog log (panel.unitTree);
        panel.resetToDefaults();
        written = log.keys;
    }

    // The delay keys come first, ending with the ducking boxes.
    juce::StringArray expected;
    for (const auto& [stem, value] : knobs)
        for (int i = 0; i <= 4; ++i)
        {
            const auto suffix = juce::String (stem) + juce::String (i);
            expected.add ("F_B3_" + suffix);
            // Index 0 holds the knob's own value and goes back to its default, while indices 1 to
            // 4 go back to zero.
            EXPECT_EQ (static_cast<double> (key (suffix)), i == 0 ? value : 0.0) << suffix;
        }
    // The four stems with five indices make 20 modulation keys, so at least 22 writes are needed.
    // Stopping here keeps the index size - 21 used below from going negative.
    ASSERT_GE (written.size(), expected.size() + 2);
    EXPECT_EQ (written[0], "F_B3_a0");
    EXPECT_EQ (written[written.size() - expected.size() - 1], "F_B3_x0");
    written.removeRange (0, written.size() - expected.size());
    EXPECT_EQ (written, expected);
    EXPECT_FALSE (undo.canUndo());

    EXPECT_EQ (textOf (FX_ModDLPnl::rateKnob), "0.52 Hz");
    EXPECT_EQ (textOf (FX_ModDLPnl::depthKnob), "50 %");
    EXPECT_EQ (textOf (FX_ModDLPnl::stereoKnob), "50");
    EXPECT_EQ (textOf (FX_ModDLPnl::unusedKnob), "");
}

TEST_F (ModDelayPanelTest, TheFourthKnobGetsPointEightWhenMissingAndAStoredValueStays)
{
    attach();
    // Attaching fills a missing s0 with 0.8f, seen here widened to double, while resetToDefaults()
    // writes 0.5. The two defaults differ, so both are pinned.
    EXPECT_EQ (static_cast<double> (key ("s0")), 0.800000011920929);
    EXPECT_EQ (static_cast<double> (key ("p0")), 0.3673129975795746);
    EXPECT_FALSE (panel.unitTree.hasProperty ("F_B3_t0"));

    panel.resetToDefaults();
    EXPECT_EQ (static_cast<double> (key ("s0")), 0.5);

    // A unit that comes with its own value keeps it.
    juce::ValueTree stored ("fxmain");
    // The child must carry the type name F_B3_, by which attachToState() recognises an existing
    // unit.
    stored.appendChild (juce::ValueTree ("F_B3_").setProperty ("F_B3_s0", 0.25, nullptr), nullptr);
    FX_ModDLPnl second { 4, nullptr };
    second.attachToState (stored, &binder);
    EXPECT_EQ (static_cast<double> (second.unitTree["F_B3_s0"]), 0.25);
}

TEST_F (ModDelayPanelTest, TheFourthKnobStaysDisabledWhateverThePower)
{
    attach();
    std::vector<juce::Component*> section { &panel.headerLabel };
    for (size_t i = 0; i < panel.modKnobs.size(); ++i)
        section.insert (section.end(), { &panel.modLabels[i], &panel.modKnobs[i] });

    // Going through off and on twice catches a knob that is disabled at first but comes back when
    // power returns.
    for (const bool on : { false, true, false, true })
    {
        // The synchronous notification runs the button's listeners before the call returns, so the
        // states can be read without pumping messages.
        panel.powerButton.setToggleState (on, juce::sendNotificationSync);

        for (size_t i = 0; i < section.size(); ++i)
        {
            // Compared by address, so only the knob itself is exempt; its label still follows the
            // power.
            const bool unusedKnob = section[i] == &panel.modKnobs[FX_ModDLPnl::unusedKnob];
            EXPECT_EQ (section[i]->isEnabled(), on && ! unusedKnob) << i << " power " << on;
        }
        EXPECT_EQ (panel.delayKnobs[FX_DelayPanelBase::mixColumn].isEnabled(), on);
        EXPECT_EQ (panel.ctrlSeqTarget.isEnabled(), on);
    }
}

TEST_F (ModDelayPanelTest, PresetsLeaveTheDelayAndModulationSlotKeysAlone)
{
    attach();

    // Suffixes without the F_B3_ prefix: 4 single keys plus 12 stems with indices 1 to 4, 52 in
    // total. Index 0 of those stems is absent, which is why a preset may change p0 but not p1.
    juce::StringArray expected { "a0", "b0", "z0", "z1" };
    for (auto* stem : { "j", "k", "c", "l", "f", "g", "m", "u", "p", "q", "r", "s" })
        for (int i = 1; i <= 4; ++i)
            expected.add (juce::String (stem) + juce::String (i));
    expected.sort (false);
    auto keys = panel.commonKeys;
    keys.sort (false);
    EXPECT_EQ (keys, expected);

    panel.unitTree.setProperty ("F_B3_p1", 2.0, nullptr);
    juce::ValueTree preset ("Preset");
    preset.setProperty ("p0", 0.8, nullptr).setProperty ("p1", 7.0, nullptr).setProperty ("s3", 1.0, nullptr);
    panel.applyUnitPreset (preset);

    EXPECT_EQ (static_cast<double> (key ("p0")), 0.8);
    EXPECT_EQ (static_cast<double> (key ("p1")), 2.0);
    EXPECT_EQ (static_cast<double> (key ("s3")), 0.0);
}

TEST_F (ModDelayPanelTest, TheSectionSitsRightOfTheDelayControlsAndVanishesWhenNarrow)
{
    attach();
    panel.resized();

    const auto inner = FX_DelayPanelBase::insetContent (panel.bodyArea);
    const auto mix = panel.delayKnobs[FX_DelayPanelBase::mixColumn].getBounds();

    for (size_t i = 0; i < panel.modKnobs.size(); ++i)
    {
        const auto bounds = panel.modKnobs[i].getBounds();
        EXPECT_FALSE (bounds.isEmpty()) << i;
        EXPECT_TRUE (inner.contains (bounds)) << i << " " << bounds.toString();
        EXPECT_GT (bounds.getX(), mix.getRight()) << i;
    }
    EXPECT_EQ (panel.modKnobs[FX_ModDLPnl::rateKnob].getY(), panel.modKnobs[FX_ModDLPnl::depthKnob].getY());
    EXPECT_LT (panel.modKnobs[FX_ModDLPnl::rateKnob].getRight(), panel.modKnobs[FX_ModDLPnl::depthKnob].getX());
    EXPECT_GT (panel.modKnobs[FX_ModDLPnl::stereoKnob].getY(), panel.modKnobs[FX_ModDLPnl::rateKnob].getBottom());

    // Narrower than 1.26455 times its inner height: the delay controls take the whole width.
    panel.setSize (200, 181);
    // A hidden section is recognised by zero width, not by the visibility flag.
    for (size_t i = 0; i < panel.modKnobs.size(); ++i)
        EXPECT_EQ (panel.modKnobs[i].getWidth(), 0) << i;
    EXPECT_EQ (panel.headerLabel.getWidth(), 0);
}
