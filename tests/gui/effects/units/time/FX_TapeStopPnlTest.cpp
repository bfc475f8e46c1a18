#include "gui/effects/units/time/FX_TapeStopPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"

namespace
{
juce::String shownText (juce::Slider& slider)
{
    return slider.getTextFromValue (slider.getValue());
}

/** A tape stop panel attached to the rig's tree at its width in a 250-pixel rack, its deferred
    power update delivered. */
class TapeStopPanelTest : public FxRackFixture
{
protected:
    TapeStopPanelTest()
    {
        panel.setSize (162, 250);
        panel.attachToState (fxTree, &binder);
        panel.deferredUpdatePowerState();
        MessagePump::deliverPending();
    }

    juce::var key (const juce::String& suffix) const { return panel.unitTree[juce::Identifier ("F_J0_" + suffix)]; }
    void setKey (const juce::String& suffix, const juce::var& value)
    {
        panel.unitTree.setProperty ("F_J0_" + suffix, value, nullptr);
    }

    bool triggerShown() const { return panel.trigger.isVisible() && panel.triggerSlots.isVisible(); }
    bool noticeShown() const { return panel.laneNoticeShape.isVisible(); }

    FX_TapeStopPnl panel { 38, &fxData };
};
} // namespace

TEST_F (TapeStopPanelTest, TheFactoryBuildsTheTapeStopWithItsIdentity)
{
    auto made = FxUnitPanelFactory::create (38, &fxData);
    auto* tapeStop = dynamic_cast<FX_TapeStopPnl*> (made.get());
    ASSERT_NE (tapeStop, nullptr);
    EXPECT_EQ (tapeStop->titleLabel.getText(), "TAPE STOP");
    EXPECT_EQ (tapeStop->keyPrefix, "F_J0_");
    EXPECT_EQ (tapeStop->unitPresetExtension, ".fxtapestp");
    EXPECT_EQ (tapeStop->getWidthFactor(), 0.65f);

    EXPECT_EQ (panel.trigger.getButtonText(), "Pause");
    EXPECT_EQ (panel.trigger.getProperties()["svgname"].toString(), "pause");
    EXPECT_EQ (panel.trigger.getTooltip(), "Activates the effect");
    EXPECT_EQ (panel.trigger.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff555555));
    EXPECT_EQ (panel.timeKnob.slider.getTooltip(), "Sets the amout of time until tape reel stops");
    EXPECT_EQ (panel.syncTimeKnob.slider.getTooltip(), panel.timeKnob.slider.getTooltip());
}

TEST_F (TapeStopPanelTest, AttachKeepsAnExistingUnitAndResetWritesEveryDefaultWithoutUndo)
{
    EXPECT_EQ (static_cast<double> (key ("c0")), 0.5);
    EXPECT_EQ (static_cast<double> (key ("d0")), 4.0);
    EXPECT_TRUE (key ("d1").isVoid()) << "the note knob's slots live on the free knob's keys";

    // A second panel on the same tree takes the existing unit and its values.
    setKey ("c0", 0.25);
    FX_TapeStopPnl second { 38, &fxData };
    second.attachToState (fxTree, &binder);
    EXPECT_EQ (fxTree.getNumChildren(), 1);
    EXPECT_EQ (second.timeKnob.slider.getValue(), 0.25);

    for (const char* stem : { "c", "d", "e" })
        for (int i = 0; i <= 4; ++i)
            setKey (stem + juce::String (i), 0.9);
    for (const char* suffix : { "0", "f0", "g0", "z0" })
        setKey (suffix, 1.0);
    setKey ("a0", false);
    undoManager.clearUndoHistory();

    panel.resetToDefaults();

    const std::pair<const char*, double> expected[] {
        { "0", 0.0 },  { "a0", 1.0 }, { "z0", 0.0 }, { "e0", 0.0 },
        { "f0", 0.0 }, { "g0", 0.0 }, { "c0", 0.5 }, { "d0", 4.0 },
    };
    for (const auto& [suffix, value] : expected)
    {
        EXPECT_TRUE (key (suffix).isDouble()) << suffix;
        EXPECT_EQ (static_cast<double> (key (suffix)), value) << suffix;
    }
    for (const char* stem : { "c", "d", "e" })
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ (static_cast<double> (key (stem + juce::String (i))), 0.0) << stem << i;
    EXPECT_FALSE (undoManager.canUndo());

    MessagePump::deliverPending();
    EXPECT_EQ (shownText (panel.timeKnob.slider), "735 ms");
    EXPECT_EQ (shownText (panel.syncTimeKnob.slider), "1/4");
}

TEST_F (TapeStopPanelTest, SyncSwapsTheTimeKnobsTheirSlotsAreSharedAndTheNoteTextFollowsTheClock)
{
    EXPECT_TRUE (panel.timeKnob.isVisible());
    EXPECT_FALSE (panel.syncTimeKnob.isVisible());
    EXPECT_FALSE (panel.clockTypeButton.isVisible());

    setKey ("c1", 3.0);
    setKey ("c2", 0.5);
    MessagePump::deliverPending();

    // Switched on by an undoable click, switched back by its undo.
    panel.syncToggle.triggerClick();
    MessagePump::deliverPending();
    EXPECT_TRUE (static_cast<bool> (key ("f0")));
    EXPECT_FALSE (panel.timeKnob.isVisible());
    EXPECT_TRUE (panel.syncTimeKnob.isVisible());
    EXPECT_TRUE (panel.clockTypeButton.isVisible());
    EXPECT_EQ (panel.syncTimeKnob.getBounds(), panel.timeKnob.getBounds());
    EXPECT_EQ (panel.syncTimeKnob.getModSlot (0).getSource(), 3);
    EXPECT_EQ (panel.syncTimeKnob.getModSlot (0).getAmountSlider().getValue(), 0.5);

    for (const auto& [index, text] : { std::pair { 1, "1/4T" }, std::pair { 2, "1/4D" }, std::pair { 0, "1/4" } })
    {
        panel.clockTypeButton.selectIndex (static_cast<float> (index));
        EXPECT_EQ (static_cast<double> (key ("g0")), index);
        followClock (panel.clockTypeButton);
        EXPECT_EQ (shownText (panel.syncTimeKnob.slider), text);
    }

    // The knob stops at "1/1": "2/1" and "4/1" of the table never show.
    for (const auto& [stored, text] : { std::pair { 6.0, "1/1" }, std::pair { 0.0, "1/64" }, std::pair { 8.0, "1/1" } })
    {
        setKey ("d0", stored);
        MessagePump::deliverPending();
        EXPECT_EQ (shownText (panel.syncTimeKnob.slider), text) << stored;
    }

    undoManager.undo();
    MessagePump::deliverPending();
    EXPECT_FALSE (static_cast<bool> (key ("f0")));
    EXPECT_TRUE (panel.timeKnob.isVisible());
    EXPECT_FALSE (panel.syncTimeKnob.isVisible());
    EXPECT_EQ (panel.timeKnob.getModSlot (0).getSource(), 3);
}

TEST_F (TapeStopPanelTest, ALaneShowsTheNoticeOnlyWhilePoweredAndUndoBringsTheTriggerBack)
{
    EXPECT_TRUE (triggerShown());
    EXPECT_FALSE (noticeShown());
    EXPECT_EQ (panel.laneNoticeShape.getFill().colour, juce::Colour (0xff3a8dfb));

    // Lane 3 picked from the slot's menu: an undoable edit.
    panel.ctrlSeqTarget.laneMenuResult (CtrlSeqTarget::clearMenuId + 3);
    MessagePump::deliverPending();
    EXPECT_EQ (static_cast<double> (key ("0")), 3.0);
    EXPECT_FALSE (triggerShown());
    EXPECT_TRUE (noticeShown());

    // Undo and redo reach the lane without the slot: the panel follows them all the same.
    ASSERT_TRUE (undoManager.undo());
    MessagePump::deliverPending();
    EXPECT_EQ (static_cast<double> (key ("0")), 0.0);
    EXPECT_TRUE (triggerShown());
    EXPECT_FALSE (noticeShown());
    ASSERT_TRUE (undoManager.redo());
    MessagePump::deliverPending();
    EXPECT_FALSE (triggerShown());
    EXPECT_TRUE (noticeShown());

    // Power off: neither trigger nor notice; on again: the notice.
    panel.powerButton.triggerClick();
    MessagePump::deliverPending();
    EXPECT_FALSE (triggerShown());
    EXPECT_FALSE (noticeShown());
    panel.powerButton.triggerClick();
    MessagePump::deliverPending();
    EXPECT_TRUE (noticeShown());

    // The rack switched off and on.
    juce::Component rack;
    rack.addAndMakeVisible (panel);
    rack.setEnabled (false);
    EXPECT_FALSE (noticeShown());

    // A lane that a load or an undo sets while the rack is off waits for the rack as well.
    setKey ("0", 0.0);
    MessagePump::deliverPending();
    setKey ("0", 4.0);
    MessagePump::deliverPending();
    EXPECT_FALSE (triggerShown());
    EXPECT_FALSE (noticeShown());

    rack.setEnabled (true);
    EXPECT_TRUE (noticeShown());
    rack.removeChildComponent (&panel);

    // A lane set while the unit is off shows nothing until Power comes on.
    setKey ("0", 0.0);
    setKey ("a0", false);
    panel.deferredUpdatePowerState();
    MessagePump::deliverPending();
    EXPECT_TRUE (panel.trigger.isVisible());
    panel.ctrlSeqTarget.laneMenuResult (CtrlSeqTarget::clearMenuId + 5);
    MessagePump::deliverPending();
    EXPECT_FALSE (triggerShown());
    EXPECT_FALSE (noticeShown());
    setKey ("a0", true);
    panel.deferredUpdatePowerState();
    EXPECT_TRUE (noticeShown());
}

TEST_F (TapeStopPanelTest, LayoutGivesTheRowsTheirRectangles)
{
    // At 162 x 250 the body is (32, 0, 130, 250); inside its 7-pixel margin the trigger row
    // keeps 28 % of the width for the slots, the sync row is 43 % of the trigger row's height.
    ASSERT_EQ (panel.bodyArea, juce::Rectangle<int> (32, 0, 130, 250));

    using R = juce::Rectangle<int>;
    const std::pair<juce::Component*, R> expected[] {
        { &panel.trigger, R (47, 20, 68, 64) },      { &panel.triggerSlots, R (127, 14, 25, 76) },
        { &panel.syncToggle, R (44, 109, 31, 26) },  { &panel.clockTypeButton, R (88, 109, 62, 26) },
        { &panel.timeLabel, R (42, 150, 110, 23) },  { &panel.timeKnob, R (42, 175, 110, 67) },
        { &panel.syncTimeKnob, R (42, 175, 110, 67) },
    };
    for (const auto& [component, bounds] : expected)
        EXPECT_EQ (component->getBounds(), bounds) << component->getName();

    // The boxes behind the trigger row and the sync row.
    EXPECT_EQ (panel.boxShape.getDrawableBounds(), juce::Rectangle<float> (39.0f, 7.0f, 116.0f, 134.0f));

    // The notice: three lines inside the trigger's box (39, 7, 84, 90).
    panel.ctrlSeqTarget.laneMenuResult (CtrlSeqTarget::clearMenuId + 1);
    const auto notice = panel.laneNoticeShape.getDrawableBounds();
    EXPECT_GT (notice.getHeight(), 2.0f * 0.225f * 90.0f);
    EXPECT_TRUE (juce::Rectangle<float> (39.0f, 7.0f, 84.0f, 90.0f).contains (notice));

    // Sizes too small for the shares stay at zero or more.
    panel.setSize (34, 20);
    for (auto* child : panel.getChildren())
        EXPECT_GE (child->getWidth(), 0);
}
