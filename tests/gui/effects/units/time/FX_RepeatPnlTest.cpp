/*
 * Checks a repeat panel that the fixture has already attached: its reset, its value texts, its
 * layout and the two swaps of what is visible. The sync key "f0" exchanges the duration knob for
 * the note knob. The lane key "0" hides the trigger, and a notice takes its place while both the
 * unit and the rack are on. setKey() only writes to the tree, so the tests deliver the messages or
 * call deferredUpdatePowerState() themselves where a check depends on it.
 */
#include "gui/effects/units/time/FX_RepeatPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"

namespace
{
// Uses the slider's own text function, which answers for the hidden one of the two time knobs as
// well.
juce::String shownText (juce::Slider& slider)
{
    return slider.getTextFromValue (slider.getValue());
}

/** A repeat panel attached to the rig's tree, laid out at its width in a 181-pixel rack, its
    deferred power update delivered. */
class RepeatPanelTest : public FxRackFixture
{
protected:
    RepeatPanelTest()
    {
        // The width is 181 * 1.25 = 226.25, cut to 226.
        panel.setSize (226, 181);
        panel.attachToState (fxTree, &binder);
        panel.deferredUpdatePowerState();
        MessagePump::deliverPending();
    }

    // A missing key comes back as a void var and casts to 0.0, so the reset test also checks the
    // type.
    juce::var key (const juce::String& suffix) const { return panel.unitTree[juce::Identifier ("F_J2_" + suffix)]; }
    // Nothing is delivered here, and the null undo manager leaves no undo step.
    void setKey (const juce::String& suffix, const juce::var& value)
    {
        panel.unitTree.setProperty ("F_J2_" + suffix, value, nullptr);
    }

    // True only if both parts show; a false result does not tell which of them is hidden.
    bool triggerShown() const { return panel.trigger.isVisible() && panel.triggerSlots.isVisible(); }
    bool noticeShown() const { return panel.laneNoticeShape.isVisible(); }

    FX_RepeatPnl panel { 40, &fxData };
};
} // namespace

TEST_F (RepeatPanelTest, ResetWritesEveryDefaultWithoutUndoAndTheKnobsShowThem)
{
    // Attaching on an empty tree created each key with the binder's single-precision default.
    for (const auto& [suffix, value] : { std::pair { "c0", 0.4000000059604645 }, std::pair { "d0", 2.0 },
                                         std::pair { "h0", 0.5 }, std::pair { "k0", 1.0 }, std::pair { "l0", 0.0 },
                                         std::pair { "g0", 0.0 }, std::pair { "0", 0.0 } })
        EXPECT_EQ (static_cast<double> (key (suffix)), value) << suffix;

    // None of the defaults is 0.9, so a knob or slot key that the reset passed over would still
    // hold it.
    for (const char* stem : { "c", "d", "e", "h", "i", "j" })
        for (int i = 0; i <= 4; ++i)
            setKey (stem + juce::String (i), 0.9);
    for (const char* suffix : { "0", "f0", "g0", "k0", "l0", "z0" })
        setKey (suffix, 1.0);
    // Stored as a bool, so that the type check below also shows the reset replacing it with the
    // number 1.0.
    setKey ("a0", false);
    // An empty history lets canUndo() below speak for the reset alone.
    undoManager.clearUndoHistory();

    panel.resetToDefaults();

    const std::pair<const char*, double> expected[] {
        { "0", 0.0 },  { "a0", 1.0 }, { "z0", 0.0 }, { "e0", 0.0 }, { "f0", 0.0 }, { "g0", 0.0 },
        { "k0", 1.0 }, { "l0", 0.0 }, { "c0", 0.4000000059604645 }, { "d0", 2.0 }, { "h0", 0.5 },
        { "i0", 0.5 }, { "j0", 1.0 },
    };
    for (const auto& [suffix, value] : expected)
    {
        EXPECT_TRUE (key (suffix).isDouble()) << suffix;
        EXPECT_EQ (static_cast<double> (key (suffix)), value) << suffix;
    }
    // Six stems with four slots each: 24 slot keys must be back at 0.
    for (const char* stem : { "c", "d", "e", "h", "i", "j" })
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ (static_cast<double> (key (stem + juce::String (i))), 0.0) << stem << i;

    EXPECT_FALSE (undoManager.canUndo());

    // These texts belong to the values just reset, such as 0.4 for "126 ms" and step 2 for "1/32".
    // No messages are delivered after the reset, so the sliders must hold the new values when it
    // returns.
    const std::pair<juce::Slider*, const char*> texts[] {
        { &panel.knobs[FX_RepeatPnl::durationKnob].slider, "126 ms" },
        { &panel.knobs[FX_RepeatPnl::playSpeedKnob].slider, "x1.0" },
        { &panel.knobs[FX_RepeatPnl::volumeKnob].slider, "100" },
        { &panel.knobs[FX_RepeatPnl::mixKnob].slider, "100 %" },
        { &panel.syncTimeKnob.slider, "1/32" },
        { &panel.lpBox, "20 kHz" },
        { &panel.hpBox, "20 Hz" },
    };
    for (const auto& [slider, text] : texts)
        EXPECT_EQ (shownText (*slider), text) << slider->getName();

    EXPECT_EQ (panel.clockTypeButton.getCurrentIndex(), 0);
    EXPECT_EQ (static_cast<double> (panel.knobs[FX_RepeatPnl::playSpeedKnob].slider.getProperties()["biflag"]), 1.0);
}

TEST_F (RepeatPanelTest, SyncSwapsTheTimeKnobsAndTheNoteTextFollowsTheClock)
{
    auto& duration = panel.knobs[FX_RepeatPnl::durationKnob];
    EXPECT_TRUE (duration.isVisible());
    EXPECT_FALSE (panel.syncTimeKnob.isVisible());
    EXPECT_FALSE (panel.clockTypeButton.isVisible());
    // Both knobs occupy one place, so swapping them needs no new layout.
    EXPECT_EQ (panel.syncTimeKnob.getBounds(), duration.getBounds());
    EXPECT_TRUE (panel.knobLabels[FX_RepeatPnl::durationKnob].isVisible());

    panel.syncToggle.setToggleState (true, juce::sendNotificationSync);
    // The key is checked before the messages run, the visible knobs after.
    EXPECT_TRUE (static_cast<bool> (key ("f0")));
    MessagePump::deliverPending();
    EXPECT_FALSE (duration.isVisible());
    EXPECT_TRUE (panel.syncTimeKnob.isVisible());
    EXPECT_TRUE (panel.clockTypeButton.isVisible());
    EXPECT_EQ (shownText (panel.syncTimeKnob.slider), "1/32");

    for (const auto& [index, text] : { std::pair { 1, "1/32T" }, std::pair { 2, "1/32D" }, std::pair { 0, "1/32" } })
    {
        // Starting from 0, the order 1, 2, 0 changes the kind on each pass and ends on the plain
        // note.
        panel.clockTypeButton.selectIndex (static_cast<float> (index));
        EXPECT_EQ (static_cast<double> (key ("g0")), index);
        followClock (panel.clockTypeButton);
        EXPECT_EQ (shownText (panel.syncTimeKnob.slider), text);
    }

    // The knob stops at "1/1": the longer names of the table never show on it.
    setKey ("d0", 9.0);
    MessagePump::deliverPending();
    // The steps run from short to long notes here: 2 is "1/32" and 7 is "1/1". The stored 9 is
    // held at 7 on the slider.
    EXPECT_EQ (panel.syncTimeKnob.slider.getValue(), 7.0);
    EXPECT_EQ (shownText (panel.syncTimeKnob.slider), "1/1");

    // Sync off again: the free time returns.
    panel.syncToggle.setToggleState (false, juce::sendNotificationSync);
    MessagePump::deliverPending();
    EXPECT_TRUE (duration.isVisible());
    EXPECT_FALSE (panel.syncTimeKnob.isVisible());
}

TEST_F (RepeatPanelTest, TheNoteKnobShowsTheDurationSlotsAndPresetsKeepEverySlotKey)
{
    setKey ("c1", 3.0);
    setKey ("c2", 0.5);
    // A decoy: if the note knob read slots of its own, its source would be 5 and not the 3 from
    // "c1".
    setKey ("d1", 5.0);
    MessagePump::deliverPending();

    for (int slot = 0; slot < 2; ++slot)
        EXPECT_EQ (panel.syncTimeKnob.getModSlot (slot).getSource(),
                   panel.knobs[FX_RepeatPnl::durationKnob].getModSlot (slot).getSource())
            << slot;
    // The loop proves only that the knobs agree; this line pins down the value they agree on.
    EXPECT_EQ (panel.syncTimeKnob.getModSlot (0).getSource(), 3);
    EXPECT_EQ (panel.syncTimeKnob.getModSlot (0).getAmountSlider().getValue(),
               panel.knobs[FX_RepeatPnl::durationKnob].getModSlot (0).getAmountSlider().getValue());

    // Six stems with slots 1 to 4 give 24 suffixes. Only their presence among the common keys
    // matters here, not their order or what else is there.
    juce::StringArray slotKeys;
    for (const char* stem : { "e", "c", "d", "h", "i", "j" })
        for (int i = 1; i <= 4; ++i)
            slotKeys.add (stem + juce::String (i));
    for (const auto& suffix : slotKeys)
        EXPECT_TRUE (panel.commonKeys.contains (suffix)) << suffix;

    EXPECT_EQ (panel.getWidthFactor(), 1.25f);
    EXPECT_EQ (panel.titleLabel.getText(), "REPEAT");
    EXPECT_EQ (panel.unitPresetExtension, ".fxrpt");
}

TEST_F (RepeatPanelTest, ALaneHidesTheTriggerAndTheNoticeFollowsPowerAndTheRack)
{
    EXPECT_TRUE (triggerShown());
    EXPECT_FALSE (noticeShown());

    // A lane dropped on the slot of a powered unit.
    panel.ctrlSeqTarget.itemDropped ({ "tsq3", nullptr, {} });
    EXPECT_EQ (static_cast<double> (key ("0")), 3.0);
    EXPECT_FALSE (triggerShown());
    EXPECT_TRUE (noticeShown());

    // Power off: no notice, the trigger stays hidden; on again: the notice returns.
    setKey ("a0", false);
    // setKey() does not run the power update, so it is called by hand after each change of a0.
    panel.deferredUpdatePowerState();
    // The stored lane keeps the trigger hidden even when the unit is off; power decides only about
    // the notice.
    EXPECT_FALSE (triggerShown());
    EXPECT_FALSE (noticeShown());
    setKey ("a0", true);
    panel.deferredUpdatePowerState();
    EXPECT_TRUE (noticeShown());

    // The rack switched off and on.
    juce::Component rack;
    // As a child, the panel is told when its parent is enabled or disabled, which is how the
    // rack's switch reaches it.
    rack.addAndMakeVisible (panel);
    rack.setEnabled (false);
    EXPECT_FALSE (noticeShown());
    rack.setEnabled (true);
    EXPECT_TRUE (noticeShown());

    // With the unit itself off, a rack that comes back must not bring the notice with it.
    setKey ("a0", false);
    panel.deferredUpdatePowerState();
    rack.setEnabled (false);
    rack.setEnabled (true);
    EXPECT_FALSE (noticeShown());
    // The panel leaves the local rack, so the remaining checks run without a parent.
    rack.removeChildComponent (&panel);

    // The lane cleared, seen at the next power update.
    setKey ("a0", true);
    setKey ("0", 0.0);
    panel.deferredUpdatePowerState();
    EXPECT_TRUE (triggerShown());
    EXPECT_FALSE (noticeShown());
}

TEST_F (RepeatPanelTest, LayoutRowsAndTheNoticeInsideTheTriggerBox)
{
    const auto body = panel.bodyArea;
    // These lines work out the expected layout with the fractions cut to whole pixels, because
    // some bounds are compared exactly. A body height of 181 gives a margin of 5.43, cut to 5.
    const int margin = juce::jlimit (1, 12, static_cast<int> (body.getHeight() * 0.03));
    const auto inner = body.reduced (margin);
    // The trigger row takes 41 % of the inner height: 171 pixels give 70. The gap below it is then
    // 7 % of that, 4.9 cut to 4, so the box is 66 high.
    const int t = static_cast<int> (inner.getHeight() * 0.41);
    const int T = t - juce::jlimit (1, 8, static_cast<int> (t * 0.07));
    const int P = static_cast<int> (inner.getWidth() * 0.13);
    const int leftWidth = inner.getWidth() - P;

    const juce::Rectangle<int> triggerBox (inner.getX(), inner.getY(), leftWidth, T);
    EXPECT_EQ (panel.trigger.getBounds(),
               triggerBox.reduced (static_cast<int> (leftWidth * 0.1), static_cast<int> (T * 0.15)));
    // The slots start one pixel right of the trigger's box, plus a tenth of the remaining strip
    // but at least 1 pixel.
    EXPECT_EQ (panel.triggerSlots.getX(), inner.getX() + leftWidth + 1 + std::max (static_cast<int> ((P - 1) * 0.1), 1));

    // The notice has three lines of text inside the trigger's box.
    panel.ctrlSeqTarget.itemDropped ({ "tsq1", nullptr, {} });
    const auto noticeBounds = panel.laneNoticeShape.getDrawableBounds();
    EXPECT_FALSE (noticeBounds.isEmpty());
    // Text outlines have fractional edges, so the box is widened by one pixel on each side.
    EXPECT_TRUE (triggerBox.toFloat().expanded (1.0f).contains (noticeBounds));
    EXPECT_EQ (panel.laneNoticeShape.getFill().colour, juce::Colour (0xff3a8dfb));

    // Sync row below the trigger row, knob row below that, four equal columns.
    EXPECT_GE (panel.syncToggle.getY(), inner.getY() + t);
    EXPECT_LT (panel.syncToggle.getRight(), panel.hpLabel.getX());
    EXPECT_LT (panel.hpBox.getRight(), panel.lpLabel.getX());
    EXPECT_LE (panel.lpBox.getRight(), inner.getRight());
    // Four columns of 23 % take 92 % of the width and leave the rest for gaps.
    const int columnWidth = static_cast<int> (inner.getWidth() * 0.23);
    for (int i = 0; i < FX_RepeatPnl::numKnobs; ++i)
    {
        EXPECT_EQ (panel.knobs[(size_t) i].getWidth(), columnWidth) << i;
        EXPECT_GE (panel.knobLabels[(size_t) i].getY(), panel.lpBox.getBottom()) << i;
        EXPECT_EQ (panel.knobs[(size_t) i].getY(), panel.knobLabels[(size_t) i].getBottom()) << i;
        EXPECT_LE (panel.knobs[(size_t) i].getBottom(), inner.getBottom()) << i;
    }

    // A tiny panel keeps every size at zero or more.
    panel.setSize (30, 40);
    for (auto* child : panel.getChildren())
        EXPECT_GE (child->getWidth(), 0);
}
