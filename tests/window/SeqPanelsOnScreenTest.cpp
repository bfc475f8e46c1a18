// Step- and gate-sequencer units in the modulation rack of an editor on screen: the playing
// step and cell, when they poll, and pictures.

#include "gui/modulation/gateseq/GateSeqDirSelPanel.h"
#include "gui/modulation/gateseq/Mod_GateSeqPanel.h"
#include "gui/modulation/stepseq/Mod_StepSeqPanel.h"
#include "tests/support/OnScreenEditor.h"

#include <gtest/gtest.h>

namespace
{
// Checks that the step and gate sequencer panels show what the engine publishes and poll only
// while they can be seen and are switched on. The tests write displayStep or displayCell into
// processor.modData, run the message loop until the panel's own timer has picked the value up,
// then read thumb colours, the shown cell or the playhead. The polling overloads let a test ask
// either panel the same question. The last test randomises both panels and saves pictures, also of
// the opened extra column and the direction pop-up.
class SeqPanelsOnScreen : public OnScreenEditor
{
protected:
    static bool polling (Mod_StepSeqPanel& panel) { return panel.steps.isTimerRunning (Mslider::playingStepTimerId); }
    static bool polling (Mod_GateSeqPanel& panel)
    {
        return panel.gridPanel.isTimerRunning (GateSeqGridPanel::playingCellTimerId);
    }

    static juce::Colour thumbOf (Mod_StepSeqPanel& panel, int step)
    {
        return panel.steps.getStepSlider (step).findColour (juce::Slider::thumbColourId);
    }
};
} // namespace

TEST_F (SeqPanelsOnScreen, ThePlayingStepsThumbIsLitWithinAPollAndThePreviousOneReturns)
{
    // In these tests a rack number n gives the unit with index n / 10 - 1: 250 is unit 24, 290 is
    // 28 and 490 is 48.
    loadModRack ("MOD:250 290 490");
    openCtrlSeqView(); // the view's call-out box is modal: the rack behind it keeps polling
    auto& panel = modUnit<Mod_StepSeqPanel> (24);
    // The later waits depend on this timer, so the test stops here if polling never starts.
    ASSERT_TRUE (MessagePump::runUntil ([&] { return polling (panel); }, 2000));

    // A host that is not playing runs no engine: the playing step is published by hand.
    processor.modData.stepSeqUnits[0].displayStep = 5;
    ASSERT_TRUE (MessagePump::runUntil ([&] { return thumbOf (panel, 5) == juce::Colour (Mslider::playingColour); }, 1000));

    // Waiting for step 9 to light up proves that a poll has handled the move from 5, so step 5's
    // restored colour can be checked below without another wait.
    processor.modData.stepSeqUnits[0].displayStep = 9;
    ASSERT_TRUE (MessagePump::runUntil ([&] { return thumbOf (panel, 9) == juce::Colour (Mslider::playingColour); }, 1000));
    EXPECT_EQ (panel.steps.getTimerInterval (Mslider::playingStepTimerId), 55) << "one poll every 55 ms";
    EXPECT_EQ (thumbOf (panel, 5), panel.steps.normalThumbColour (5));
    EXPECT_EQ (thumbOf (panel, 8), juce::Colour (0xffa378b2)) << "an accented step keeps its colour";
}

TEST_F (SeqPanelsOnScreen, HiddenOrPoweredOffPanelsStopPolling)
{
    loadModRack ("MOD:250 290 490");
    openCtrlSeqView();
    auto& stepPanel = modUnit<Mod_StepSeqPanel> (24);
    auto& gatePanel = modUnit<Mod_GateSeqPanel> (48);
    ASSERT_TRUE (MessagePump::runUntil ([&] { return polling (stepPanel) && polling (gatePanel); }, 2000));

    // The playing cell is marked in the playhead colour.
    processor.modData.gateSeqUnits[0].displayCell = 5;
    ASSERT_TRUE (MessagePump::runUntil ([&] { return gatePanel.gridPanel.getShownCell() == 5; }, 1000));
    EXPECT_TRUE (gatePanel.gridPanel.getPlayhead().isVisible());

    // No messages are run between hiding and checking: the timers must stop within the setVisible
    // call itself.
    editor->setVisible (false);
    EXPECT_FALSE (polling (stepPanel));
    EXPECT_FALSE (polling (gatePanel));
    // The visibility timers' callbacks are run by hand to show that their check does not restart
    // polling while the editor is hidden.
    stepPanel.steps.timerCallback (Mslider::visibilityTimerId);
    gatePanel.gridPanel.timerCallback (GateSeqGridPanel::visibilityTimerId);
    EXPECT_FALSE (polling (stepPanel));
    EXPECT_FALSE (polling (gatePanel));
    editor->setVisible (true);
    EXPECT_TRUE (polling (stepPanel));
    EXPECT_TRUE (polling (gatePanel));

    // triggerClick only posts the click, so its effect has to be waited for, unlike that of
    // setVisible above.
    stepPanel.powerButton.triggerClick();
    gatePanel.powerButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return ! polling (stepPanel) && ! polling (gatePanel); }, 2000));
    // displayCell is still 5 here, so the playhead is hidden because of the power switch and not
    // for want of a playing cell.
    EXPECT_FALSE (gatePanel.gridPanel.getPlayhead().isVisible());
    EXPECT_TRUE (stepPanel.diceButton.isEnabled());

    stepPanel.powerButton.triggerClick();
    gatePanel.powerButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return polling (stepPanel) && polling (gatePanel); }, 2000));
}

TEST_F (SeqPanelsOnScreen, PicturesOfTheStepAndGatePanelsAndTheDirectionPopUp)
{
    loadModRack ("MOD:250 290 490");
    auto& stepPanel = modUnit<Mod_StepSeqPanel> (24);
    auto& gatePanel = modUnit<Mod_GateSeqPanel> (48);

    stepPanel.diceClicked (false);
    gatePanel.gridPanel.randomizeCells (false);
    ASSERT_TRUE (MessagePump::deliverPending());
    savePanelPng (stepPanel, "step-seq-panel.png");
    savePanelPng (gatePanel, "gate-seq-panel.png");

    stepPanel.showButton.triggerClick();
    auto& rack = editor->getMainPanel()->modRack.content;
    // Each pass looks the unit up again instead of using stepPanel, so the wait does not rely on
    // the panel staying the same object. Its result is not asserted; a timeout shows up in the
    // isShowing check below.
    MessagePump::runUntil ([&rack]
    {
        auto* panel = dynamic_cast<Mod_StepSeqPanel*> (rack.findUnit (24));
        return panel != nullptr && panel->extraColumn.isShowing();
    }, 3000);
    ASSERT_TRUE (MessagePump::deliverPending());
    auto& shown = modUnit<Mod_StepSeqPanel> (24);
    EXPECT_TRUE (shown.extraColumn.isShowing());
    savePanelPng (shown, "step-seq-panel-show.png");

    modUnit<Mod_GateSeqPanel> (48).directionButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return modUnit<Mod_GateSeqPanel> (48).directionBox != nullptr; }, 1000));
    // Fetched only after pending messages may have run, and checked for null, because the pop-up
    // can close on its own.
    auto* box = modUnit<Mod_GateSeqPanel> (48).directionBox.getComponent();
    ASSERT_NE (box, nullptr);
    ASSERT_TRUE (MessagePump::deliverPending());
    savePanelPng (*box, "gate-seq-direction-popup.png");
}
