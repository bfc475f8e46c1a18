// The control-sequencer view opened from the tooltip strip of an editor on screen, over a rack
// of a step sequencer, a shaper and a gate sequencer: lane slots blinking while a lane handle is
// hovered, the step lights polling, and pictures.

#include "gui/modulation/ctrlseq/CtrlSeqPanel.h"
#include "gui/modulation/parts/Mod_UnitPanelBase.h"
#include "tests/support/OnScreenEditor.h"
#include "tests/support/TestArtefacts.h"

namespace
{
// Starts each test with the rack loaded and the view open. The helpers look up units and view
// afresh on every call and hold no pointers to them.
class CtrlSeqOnScreen : public OnScreenEditor
{
protected:
    void SetUp() override
    {
        OnScreenEditor::SetUp();
        // The entries 250, 290 and 490 are the units found below at indices 24, 28 and 48: the
        // number without its last digit, less one.
        loadModRack ("MOD:250 290 490");
        for (int index : { 24, 28, 48 })
            ASSERT_NE (unit (index), nullptr) << index;

        openCtrlSeqView();
        // A fatal failure in SetUp() keeps GoogleTest from running the test body, so the tests can
        // use view() and these units without checking for null.
        ASSERT_NE (view(), nullptr);
    }

    Corvel_TooltipPanel& strip() { return editor->getMainPanel()->tooltipStrip; }
    Mod_UnitPanelBase* unit (int index) { return editor->getMainPanel()->modRack.content.findUnit (index); }

    // Null when the box is closed, when it has no child, or when its first child is some other
    // component.
    CtrlSeqPanel* view()
    {
        auto* box = strip().ctrlSeqBox.getComponent();
        return box != nullptr ? dynamic_cast<CtrlSeqPanel*> (box->getChildComponent (0)) : nullptr;
    }

    // Asks whether both values share one source, not whether they are equal now; equal values
    // alone would not make the slot follow the editor.
    bool connected (int index) { return unit (index)->ctrlSeqTarget.highlightLaneValue.refersToSameSourceAs (editor->highlightedLane); }
};
} // namespace

TEST_F (CtrlSeqOnScreen, HoveringALaneHandleBlinksTheSlotsOfThatLane)
{
    // Lanes in the state count from 1 and laneHandles from 0, so lane 3 belongs to laneHandles[2],
    // hovered below. Unit 24 gets another lane to show that only the matching slot lights.
    unit (48)->unitTree.setProperty ("M_I0_0", 3.0, nullptr);
    unit (24)->unitTree.setProperty ("M_E0_0", 5.0, nullptr);
    for (int index : { 24, 28, 48 })
        unit (index)->ctrlSeqTarget.updateLook();

    // Each slot follows the announced lane from a second after it was bound.
    ASSERT_TRUE (MessagePump::runUntil ([this] { return connected (24) && connected (28) && connected (48); }, 3000));

    auto& slot = unit (48)->ctrlSeqTarget;
    auto& handle = *view()->laneHandles[2];
    sendMouse (handle, handle.getLocalBounds().getCentre());
    ASSERT_TRUE (MessagePump::runUntil ([&slot] { return slot.highlight.isVisible(); }, 2000));
    EXPECT_FALSE (unit (24)->ctrlSeqTarget.highlight.isVisible());
    EXPECT_FALSE (unit (28)->ctrlSeqTarget.highlight.isVisible());

    // It blinks: the highlight turns clear and lit again at the 350 ms period.
    const auto alpha = [&slot] { return slot.highlight.getFill().colour.getAlpha(); };
    // Waiting for clear and then for lit proves a full blink. It also leaves the highlight lit for
    // the picture, as no messages are dispatched in between.
    ASSERT_TRUE (MessagePump::runUntil ([&] { return alpha() == 0; }, 1000));
    ASSERT_TRUE (MessagePump::runUntil ([&] { return alpha() == 255; }, 1000));
    EXPECT_EQ (slot.getTimerInterval (CtrlSeqTarget::blinkTimerId), 350);
    ASSERT_TRUE (TestArtefacts::savePng (editor->getMainPanel()->modRack.createComponentSnapshot (
                                             editor->getMainPanel()->modRack.getLocalBounds()),
                                         "ctrlseq-rack-lane3-lit.png"));

    // Leaving the handle ends the announcement: nothing blinks.
    sendMouse (*view(), { 2, 2 });
    ASSERT_TRUE (MessagePump::runUntil ([&slot] { return ! slot.highlight.isVisible(); }, 2000));
    // A stopped timer shows that the blinking has ended and is not merely out of sight.
    EXPECT_FALSE (slot.isTimerRunning (CtrlSeqTarget::blinkTimerId));
}

TEST_F (CtrlSeqOnScreen, StepLightsPollOnlyWhileOnAndShown)
{
    auto& lights = view()->stepLights;
    const auto polling = [&lights] { return lights.isTimerRunning (TrigSeqStepLed::pollTimerId); };
    // Gives a poll timer time to start by mistake while the sequencer is still off.
    MessagePump::run (150);
    EXPECT_FALSE (polling());

    // JUCE delivers this click later, as a message, so the power flag is waited for and not read
    // at once.
    view()->onButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([this] { return processor.gateData.ctrlSeqPower.load(); }, 2000));
    EXPECT_TRUE (MessagePump::runUntil (polling, 300));
    EXPECT_EQ (strip().ctrlSeqButton.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff3a8dfb));

    // Sets the step directly, with no audio running; the lights learn of it only at their next
    // poll.
    processor.gateData.currentStep = 6;
    ASSERT_TRUE (MessagePump::runUntil ([&lights] { return lights.shownStep == 6; }, 500));
    EXPECT_EQ (lights.stepHighlight.getPath().getBounds(), lights.stepRects[6]);
    ASSERT_TRUE (TestArtefacts::savePng (view()->createComponentSnapshot (view()->getLocalBounds()), "ctrlseq-view.png"));
    ASSERT_TRUE (TestArtefacts::savePng (view()->createComponentSnapshot (view()->getLocalBounds(), true, 2.0f),
                                         "ctrlseq-view-2x.png"));

    // Hidden: the lights stop polling and clear.
    lights.setVisible (false);
    EXPECT_TRUE (MessagePump::runUntil ([&] { return ! polling(); }, 500));
    EXPECT_TRUE (lights.stepHighlight.getPath().isEmpty());
    lights.setVisible (true);
    // The sequencer was left on, so showing the lights again is enough to restart the polling.
    EXPECT_TRUE (MessagePump::runUntil (polling, 500));
}

TEST_F (CtrlSeqOnScreen, DraggingALaneHandleOntoASlotGivesTheUnitThatLane)
{
    auto& handle = *view()->laneHandles[4];
    auto& slot = unit (48)->ctrlSeqTarget;
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);

    sendMouse (handle, handle.getLocalBounds().getCentre(), left);
    // Sleeps without dispatching messages, so no event of the real pointer, whose button is up,
    // can come between press and move.
    juce::Thread::sleep (20);
    sendMouse (handle, handle.getLocalBounds().getCentre() + juce::Point<int> (4, 2), left);
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (&handle);
    ASSERT_NE (container, nullptr);
    ASSERT_TRUE (container->isDragAndDropActive());
    // Handle 4 counts from 0, the text from 1.
    EXPECT_EQ (container->getCurrentDragDescription().toString(), "tsq5");

    const auto over = slot.getLocalBounds().getCentre();
    sendMouse (slot, over, left);
    // The same spot without a button held is the release, which drops the handle on the slot.
    sendMouse (slot, over);
    ASSERT_TRUE (MessagePump::runUntil ([container] { return ! container->isDragAndDropActive(); }, 3000));
    EXPECT_EQ (static_cast<double> (unit (48)->unitTree["M_I0_0"]), 5.0);
    // The drop has to reach the processor's own data as well as the unit's state, and by the time
    // the drag has ended.
    EXPECT_EQ (processor.modData.gateSeqUnits[0].lane, 5);
}
