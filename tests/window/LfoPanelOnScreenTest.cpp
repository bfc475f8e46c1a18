// LFO units in the modulation rack of an editor on screen: when the display polls, and pictures.

#include "gui/modulation/rack/Mod_CenterContent.h"
#include "gui/modulation/lfo/Mod_LfoPanel.h"
#include "gui/modulation/rack/Mod_MainPanel.h"
#include "tests/support/OnScreenEditor.h"
#include "tests/support/TestArtefacts.h"

#include <gtest/gtest.h>

namespace
{
class LfoPanelOnScreen : public OnScreenEditor
{
protected:
    // Finds a unit by its index in the rack and expects it to be an LFO panel. With the chain
    // "MOD:10 20", index 0 is the first LFO and index 1 the second.
    Mod_LfoPanel& lfo (int unitIndex)
    {
        auto* panel = dynamic_cast<Mod_LfoPanel*> (editor->getMainPanel()->modRack.content.findUnit (unitIndex));
        EXPECT_NE (panel, nullptr);
        return *panel;
    }

    // Looks at the fast poll timer alone. The activity timer belongs to the same display and is
    // told apart by its id.
    bool polling (Mod_LfoPanel& panel) { return panel.display.isTimerRunning (LfoWaveDispPanel::pollTimerId); }
};
} // namespace

TEST_F (LfoPanelOnScreen, TheDisplayPollsOnlyWhileShownEnabledAndNotMinimised)
{
    loadModRack ("MOD:10 20");
    auto& panel = lfo (0);
    ASSERT_TRUE (panel.display.isShowing());
    EXPECT_TRUE (polling (panel));
    EXPECT_EQ (panel.display.getTimerInterval (LfoWaveDispPanel::pollTimerId), LfoWaveDispPanel::pollMilliseconds);

    // triggerClick only posts the click, so the toggle state is waited for before polling is
    // checked.
    panel.powerButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return ! panel.powerButton.getToggleState(); }, 2000));
    EXPECT_FALSE (polling (panel));
    // Runs the slow timer's callback by hand instead of waiting for it, to prove that it does not
    // restart polling while the unit is off. The same is done below for the minimised and the
    // hidden panel.
    panel.display.timerCallback (LfoWaveDispPanel::activityTimerId);
    EXPECT_FALSE (polling (panel));

    // Back on: polling again at once, before the slow timer would look.
    panel.powerButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return panel.powerButton.getToggleState(); }, 2000));
    EXPECT_TRUE (polling (panel));

    panel.minimiseButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return ! polling (panel); }, 2000));
    panel.display.timerCallback (LfoWaveDispPanel::activityTimerId);
    EXPECT_FALSE (polling (panel));

    panel.minimiseButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return polling (panel); }, 2000));

    // Hidden with the editor: no polling either.
    editor->setVisible (false);
    // Checked without pumping messages: hiding or showing the editor has to stop or start polling
    // within the call itself.
    EXPECT_FALSE (polling (panel));
    panel.display.timerCallback (LfoWaveDispPanel::activityTimerId);
    EXPECT_FALSE (polling (panel));
    editor->setVisible (true);
    EXPECT_TRUE (polling (panel));
}

TEST_F (LfoPanelOnScreen, PicturesWithShowOffAndOnSyncedAndFree)
{
    loadModRack ("MOD:10 20");
    auto& free = lfo (0);
    auto& synced = lfo (1);
    synced.rateControl.syncButton.triggerClick();
    // The phases are written where the display reads them, with a different value per unit so that
    // the two pictures can be told apart.
    processor.modData.lfoUnits[0].displayPhase = 0.3f;
    processor.modData.lfoUnits[1].displayPhase = 0.7f;
    MessagePump::run (200);
    // Polls by hand, so the dot is up to date whatever the timer did during the 200 ms before.
    free.display.timerCallback (LfoWaveDispPanel::pollTimerId);
    synced.display.timerCallback (LfoWaveDispPanel::pollTimerId);

    EXPECT_FALSE (free.display.getDotPath().isEmpty());
    EXPECT_TRUE (synced.rateControl.syncRateKnob.isVisible());
    EXPECT_FALSE (free.rateControl.syncRateKnob.isVisible());
    savePanelPng (free, "lfo-panel-free.png");
    savePanelPng (synced, "lfo-panel-synced.png");

    // Both panels are compared with the free one's width before the click, so the wait ends only
    // when both have grown beyond it.
    const int narrow = free.getWidth();
    free.showButton.triggerClick();
    synced.showButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return free.getWidth() > narrow && synced.getWidth() > narrow; }, 2000));
    MessagePump::run (50);
    savePanelPng (free, "lfo-panel-free-show.png");
    savePanelPng (synced, "lfo-panel-synced-show.png");
}

TEST_F (LfoPanelOnScreen, DraggingOneUnitsHandleOntoAnothersPhaseSlotAssignsTheSource)
{
    loadModRack ("MOD:10 20");
    auto& source = lfo (0);
    auto& target = lfo (1);
    target.showButton.triggerClick();
    auto& slot = target.extraRow.getKnob (Mod_LfoExpansionPanel::phaseKnob).getModSlot (0);
    // The slot sits in the part that the show button opens. It needs real screen bounds before the
    // pointer can be sent to it.
    ASSERT_TRUE (MessagePump::runUntil ([&] { return slot.isShowing() && ! slot.getScreenBounds().isEmpty(); }, 2000));
    MessagePump::run (20);

    // The drag runs in the editor's window, not in the source unit (a container of its own).
    juce::DragAndDropContainer* container = editor;

    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    const auto centre = source.dragHandle.getLocalBounds().getCentre();
    sendMouse (source.dragHandle, centre, left);
    // Sleeps without pumping messages, so some time passes between press and move while no other
    // event gets in.
    juce::Thread::sleep (20);
    // The small move with the button held turns the press into a drag, which the next check
    // confirms.
    sendMouse (source.dragHandle, centre + juce::Point<int> (4, 2), left);
    ASSERT_TRUE (container->isDragAndDropActive());
    EXPECT_EQ (container->getCurrentDragDescription().toString(), "LFO1");

    // Nothing is pumped until the release: an event of the X server's own pointer, whose button
    // is up, would end the drag where it is.
    const auto over = slot.getLocalBounds().getCentre();
    // The first event carries the drag over the slot with the button still down. The second has no
    // button and is the release that drops it.
    sendMouse (slot, over, left);
    sendMouse (slot, over);
    ASSERT_TRUE (MessagePump::runUntil ([&] { return ! container->isDragAndDropActive(); }, 3000));

    EXPECT_EQ (slot.getSource(), 1);
    // The unit's index is part of the key: M_A1_l1 belongs to the second LFO, the target, and
    // M_A0_l1 to the first, the source.
    EXPECT_EQ (static_cast<double> (target.unitTree["M_A1_l1"]), 1.0);
    EXPECT_EQ (static_cast<double> (source.unitTree["M_A0_l1"]), 0.0); // the source's own slot is untouched
}
