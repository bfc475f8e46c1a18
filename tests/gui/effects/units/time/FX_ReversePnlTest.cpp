/*
 * Checks the identity, the value texts and the lane handling of a reverse panel that the fixture
 * has attached and updated. Its knobs are addressed with the repeat panel's indices. setKey()
 * writes straight to the tree without an undo step, and the tests deliver the messages before they
 * read the controls. The undo test sets its lane through the slot's menu handler, because that
 * edit goes into the undo history.
 */
#include "gui/effects/units/time/FX_ReversePnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"

// The reverse panel shares the repeat panel's controls and layout, tested with the repeat panel;
// here what makes it the reverse unit.

namespace
{
// Takes the text from the slider itself, whether or not it is visible.
juce::String shownText (juce::Slider& slider)
{
    return slider.getTextFromValue (slider.getValue());
}

// Each test starts with an attached panel whose power update has run. The width is 250 * 1.25 =
// 312.5, cut to 312.
class ReversePanelTest : public FxRackFixture
{
protected:
    ReversePanelTest()
    {
        panel.setSize (312, 250);
        panel.attachToState (fxTree, &binder);
        panel.deferredUpdatePowerState();
        MessagePump::deliverPending();
    }

    // Leaves no undo step and delivers nothing, so a test has to pump the messages before it reads
    // a slider.
    void setKey (const juce::String& suffix, const juce::var& value)
    {
        panel.unitTree.setProperty ("F_J1_" + suffix, value, nullptr);
    }

    FX_ReversePnl panel { 39, &fxData };
};
} // namespace

TEST_F (ReversePanelTest, TheFactoryBuildsTheReverseUnitWithItsOwnTrigger)
{
    auto made = FxUnitPanelFactory::create (39, &fxData);
    auto* reverse = dynamic_cast<FX_ReversePnl*> (made.get());
    ASSERT_NE (reverse, nullptr);
    EXPECT_EQ (reverse->titleLabel.getText(), "REVERSE");
    EXPECT_EQ (reverse->keyPrefix, "F_J1_");
    EXPECT_EQ (reverse->unitPresetExtension, ".fxrvrs");
    EXPECT_EQ (reverse->getWidthFactor(), 1.25f);

    // The panel from the factory is never attached, so the tree's type is read from the fixture's
    // panel.
    EXPECT_EQ (panel.unitTree.getType().toString(), "F_J1_");
    EXPECT_EQ (panel.trigger.getButtonText(), "Reverse");
    EXPECT_EQ (panel.trigger.getProperties()["svgname"].toString(), "reverse");
    EXPECT_EQ (panel.trigger.getTooltip(), "Activates the effect, records the input signal and playback it reversely");

    // The filter boxes' thumb is faint, where the repeat unit's is opaque.
    FX_RepeatPnl repeat { 40, &fxData };
    // The two colours differ only in their alpha byte: 0x1a is 26 of 255, about a tenth. The
    // repeat panel is not attached, so its colour is there from construction.
    for (auto* box : { &panel.lpBox, &panel.hpBox })
        EXPECT_EQ (box->findColour (juce::Slider::thumbColourId), juce::Colour (0x1af1ebdf)) << box->getName();
    EXPECT_EQ (repeat.lpBox.findColour (juce::Slider::thumbColourId), juce::Colour (0xfff1ebdf));
}

TEST_F (ReversePanelTest, KnobsAndBoxesShowTheirValueTexts)
{
    // One row of the table: the key suffix, the value to store, the slider that should follow and
    // the text it should show. The slider pointer only borrows from the fixture's panel.
    struct Case
    {
        const char* key;
        double stored;
        juce::Slider* slider;
        const char* text;
    };
    auto& knobs = panel.knobs;
    // The play speed has a text of its own for exactly 0.5: "x1.0", while 0.5001 already reads
    // "x1". The stored 0.5 reads "1 kHz" on one filter box and "316.6 Hz" on the other, so the two
    // boxes map the same value differently.
    const Case cases[] {
        { "c0", 0.0, &knobs[FX_RepeatPnl::durationKnob].slider, "5 ms" },
        { "c0", 0.4, &knobs[FX_RepeatPnl::durationKnob].slider, "126 ms" },
        { "c0", 1.0, &knobs[FX_RepeatPnl::durationKnob].slider, "1000 ms" },
        { "h0", 0.5, &knobs[FX_RepeatPnl::playSpeedKnob].slider, "x1.0" },
        { "h0", 0.5001, &knobs[FX_RepeatPnl::playSpeedKnob].slider, "x1" },
        { "h0", 0.25, &knobs[FX_RepeatPnl::playSpeedKnob].slider, "x0.62" },
        { "h0", 1.0, &knobs[FX_RepeatPnl::playSpeedKnob].slider, "x4" },
        { "i0", 0.5, &knobs[FX_RepeatPnl::volumeKnob].slider, "100" },
        { "j0", 0.5, &knobs[FX_RepeatPnl::mixKnob].slider, "50 %" },
        { "k0", 0.5, &panel.lpBox, "1 kHz" },
        { "l0", 0.5, &panel.hpBox, "316.6 Hz" },
        { "d0", 2.0, &panel.syncTimeKnob.slider, "1/32" },
        // The knob stops at "1/1": "2/1" and "4/1" never show.
        { "d0", 9.0, &panel.syncTimeKnob.slider, "1/1" },
    };
    for (const auto& c : cases)
    {
        setKey (c.key, c.stored);
        // Delivered for each row, so that the slider has taken the stored value before its text is
        // read.
        MessagePump::deliverPending();
        EXPECT_EQ (shownText (*c.slider), c.text) << c.key << " " << c.stored;
    }
}

TEST_F (ReversePanelTest, UndoAndRedoOfTheLaneSwapTriggerAndNotice)
{
    // The number added to clearMenuId is the lane, here 2. A plain setKey() would leave nothing to
    // undo.
    panel.ctrlSeqTarget.laneMenuResult (CtrlSeqTarget::clearMenuId + 2);
    MessagePump::deliverPending();
    EXPECT_FALSE (panel.trigger.isVisible());
    EXPECT_FALSE (panel.triggerSlots.isVisible());
    EXPECT_TRUE (panel.laneNoticeShape.isVisible());

    // The assertion stops the test if there was no step to take back, as the redo below depends on
    // it.
    ASSERT_TRUE (undoManager.undo());
    MessagePump::deliverPending();
    EXPECT_TRUE (panel.trigger.isVisible());
    EXPECT_TRUE (panel.triggerSlots.isVisible());
    EXPECT_FALSE (panel.laneNoticeShape.isVisible());

    // The redo sets the lane again without the menu, and the panel must follow the tree alone.
    ASSERT_TRUE (undoManager.redo());
    MessagePump::deliverPending();
    EXPECT_FALSE (panel.trigger.isVisible());
    EXPECT_TRUE (panel.laneNoticeShape.isVisible());

    // A state loaded with a lane is followed as well.
    setKey ("0", 0.0);
    MessagePump::deliverPending();
    EXPECT_TRUE (panel.trigger.isVisible());
    EXPECT_FALSE (panel.laneNoticeShape.isVisible());
}
