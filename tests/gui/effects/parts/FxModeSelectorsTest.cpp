/*
 * Checks the two mode selectors, the three-button clock type and the two-button reverb choice,
 * against the state property they are bound to. A click writes the tree at once. A change made in
 * the tree reaches the buttons later, through a follow timer, after which a tell timer lets the
 * clock post a command to its parent. The tests run those timer callbacks by hand or pump messages
 * until the result appears, so a tree write must be followed by one of the two before the buttons
 * are read.
 */
#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/ClockTypeButton2.h"
#include "gui/effects/units/reverb/ModVerbModButton.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ModeSelectorProbe.h"

#include <gtest/gtest.h>

namespace
{
/** A panel stand-in that counts the clock selector's command messages. */
struct CommandCounter : juce::Component
{
    // Runs only when the message loop delivers a posted command, so the count stays behind until
    // messages are pumped.
    void handleCommandMessage (int id) override
    {
        if (id == ClockTypeButton2::clockChangedCommand)
            ++received;
    }

    int received = 0;
};

// Members are destroyed in reverse order, so the clock goes first, while the parent, tree, binder
// and undo manager it was connected to still exist. Keep the clock last.
struct ClockRig
{
    ClockRig()
    {
        binder.undoManager = &undoManager;
        parent.addAndMakeVisible (clock);
    }

    ~ClockRig() { parent.removeChildComponent (&clock); }

    // Gives the index of the single lit button, -1 when none is lit and -2 when two or more are,
    // so a comparison with a real index also proves that the buttons exclude each other.
    int shownIndex()
    {
        int on = -1;
        for (int i = 0; i < clock.getNumPositions(); ++i)
            if (clock.getButton (i).getToggleState())
                on = (on == -1 ? i : -2);
        return on;
    }

    /** The posted value change, then the 100 ms follow and the owner's tell, driven directly. */
    bool follow()
    {
        // False means that no follow was started. Callers assert on it, since the checks after it
        // would otherwise read the buttons as they were before the change.
        if (! ModeSelectorProbe::followStarted (clock))
            return false;
        EXPECT_EQ (clock.getTimerInterval (KwModeSelectorBase::followTimer), 100);
        clock.timerCallback (KwModeSelectorBase::followTimer);
        if (clock.isTimerRunning (KwModeSelectorBase::tellTimer))
            clock.timerCallback (KwModeSelectorBase::tellTimer);
        return true;
    }

    juce::UndoManager undoManager;
    StateBinder binder;
    juce::ValueTree tree { "F_J2_" };
    CommandCounter parent;
    ClockTypeButton2 clock;
};
} // namespace

TEST (FxModeSelectors, ClockClickStoresAtOnceAndTellsTheParentOnceAfterTheFollow)
{
    ClockRig rig;
    rig.clock.bindToState (rig.tree, &rig.binder, "g0", 2);
    EXPECT_EQ (static_cast<double> (rig.tree["g0"]), 2.0);
    EXPECT_EQ (rig.shownIndex(), 2);

    // The argument is the index itself as a float, not a position scaled to 0..1.
    rig.clock.selectIndex (1.0f); // "T", as a click
    EXPECT_EQ (static_cast<double> (rig.tree["g0"]), 1.0);
    EXPECT_EQ (rig.clock.getCurrentIndex(), 1);
    // Nothing has arrived yet: the store is immediate, the message to the parent is not.
    EXPECT_EQ (rig.parent.received, 0);

    ASSERT_TRUE (rig.follow());
    ASSERT_TRUE (MessagePump::runUntil ([&] { return rig.parent.received > 0; }, 2000));
    // Waiting for the first message would not reveal a second one, so the queue is emptied before
    // the count is compared with 1.
    MessagePump::deliverPending();
    EXPECT_EQ (rig.parent.received, 1);
    EXPECT_EQ (rig.shownIndex(), 1);
}

TEST (FxModeSelectors, StoredIndexIsClampedBeforeAButtonIsChosen)
{
    // 2 is the last valid index and 5 lies beyond it; both must light button 2.
    for (const double stored : { 2.0, 5.0 })
    {
        ClockRig rig;
        rig.clock.bindToState (rig.tree, &rig.binder, "g0", 0);

        // A value that arrives by undo or a preset, never by a click.
        rig.undoManager.beginNewTransaction();
        // The new transaction opened just before makes this write a step of its own, so undo()
        // takes back the stored value and nothing earlier.
        rig.tree.setProperty ("g0", stored, &rig.undoManager);
        ASSERT_TRUE (rig.follow());
        EXPECT_EQ (rig.shownIndex(), 2) << stored;
        EXPECT_EQ (rig.clock.getCurrentIndex(), 2) << stored;

        rig.undoManager.undo();
        ASSERT_TRUE (rig.follow());
        rig.undoManager.redo();
        ASSERT_TRUE (rig.follow());
        EXPECT_EQ (rig.shownIndex(), 2) << stored;
        // The write, the undo and the redo each ran a follow, hence at least three messages.
        ASSERT_TRUE (MessagePump::runUntil ([&] { return rig.parent.received >= 3; }, 2000));
    }

    // Bound to a stored 5: the last button, at once.
    ClockRig rig;
    rig.tree.setProperty ("g0", 5.0, nullptr);
    rig.clock.bindToState (rig.tree, &rig.binder, "g0", 0);
    EXPECT_EQ (rig.shownIndex(), 2);
}

TEST (FxModeSelectors, AStoredIndexBelowTheFirstSelectsTheFirstAtBinding)
{
    for (const double stored : { -1.0, -7.0 })
    {
        ClockRig rig;
        rig.tree.setProperty ("g0", stored, nullptr);
        // The default passed here is 2, so button 0 can only light through the stored negative
        // value, not through the fallback.
        rig.clock.bindToState (rig.tree, &rig.binder, "g0", 2);
        EXPECT_EQ (rig.shownIndex(), 0) << stored;
        EXPECT_EQ (rig.clock.getCurrentIndex(), 0) << stored;

        juce::UndoManager undoManager;
        StateBinder binder;
        binder.undoManager = &undoManager;
        juce::ValueTree tree ("unit");
        tree.setProperty ("m0", stored, nullptr);
        ModVerbModButton select;
        select.bindToState (tree, &binder, "m0");
        EXPECT_TRUE (select.getButton (0).getToggleState()) << stored;
        EXPECT_FALSE (select.getButton (1).getToggleState()) << stored;
    }
}

// The clock is never added to a component, so the tell step runs with no parent to receive a
// command; the buttons must follow all the same.
TEST (FxModeSelectors, ClockWithoutParentFollowsAndPostsNothing)
{
    juce::UndoManager undoManager;
    StateBinder binder;
    binder.undoManager = &undoManager;
    juce::ValueTree tree ("unit");
    ClockTypeButton2 clock;
    clock.bindToState (tree, &binder, "g0", 0);

    tree.setProperty ("g0", 1.0, nullptr);
    ASSERT_TRUE (ModeSelectorProbe::followStarted (clock));
    clock.timerCallback (KwModeSelectorBase::followTimer);
    if (clock.isTimerRunning (KwModeSelectorBase::tellTimer))
        clock.timerCallback (KwModeSelectorBase::tellTimer);
    EXPECT_TRUE (clock.getButton (1).getToggleState());
    EXPECT_EQ (clock.getCurrentIndex(), 1);
}

TEST (FxModeSelectors, ClockLooksAndLayout)
{
    ClockTypeButton2 clock;
    const char* captions[] { "N", "T", "D" };
    for (int i = 0; i < 3; ++i)
    {
        auto& b = clock.getButton (i);
        EXPECT_EQ (b.getButtonText(), captions[i]);
        EXPECT_EQ (b.getProperties()["outlinecolor"].toString(), "ff8a8a8a");
        EXPECT_EQ (b.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff222222));
    }
    EXPECT_EQ (clock.getValueSlider().getName(), "ClockType");

    // Replaces the colours checked above: the off colour, for one, goes from ff222222 to ff414141.
    clock.setColourProperties();
    auto& b = clock.getButton (1);
    EXPECT_EQ (b.getProperties()["bgcolor"].toString(), "ff4e4e4e");
    EXPECT_EQ (b.getProperties()["outlinecolor"].toString(), "ff222222");
    EXPECT_EQ (b.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffd4d4d4));
    EXPECT_EQ (b.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff414141));
    EXPECT_EQ (b.findColour (juce::TextButton::textColourOffId), juce::Colour (0xffadadad));
    EXPECT_EQ (b.findColour (juce::TextButton::textColourOnId), juce::Colour (0xff121212));

    // Inner 100 x 18: buttons 32 wide from x = 3.
    clock.setSize (102, 20);
    // Three buttons of 32 take 96 of the inner 100 pixels, leaving 2 on either side: they start at
    // 3, 35 and 67, and the last ends at 99.
    EXPECT_EQ (clock.getButton (0).getBounds(), juce::Rectangle<int> (3, 1, 32, 18));
    EXPECT_EQ (clock.getButton (2).getBounds(), juce::Rectangle<int> (67, 1, 32, 18));
}

TEST (FxModeSelectors, ModVerbSelectorClampsAndTakesOtherTexts)
{
    juce::UndoManager undoManager;
    StateBinder binder;
    binder.undoManager = &undoManager;
    juce::ValueTree tree ("unit");
    // Stored before binding and too high for two buttons, so binding must light index 1.
    tree.setProperty ("m0", 7.0, nullptr);

    ModVerbModButton select;
    EXPECT_EQ (select.getButton (0).getButtonText(), "Input");
    EXPECT_EQ (select.getButton (1).getButtonText(), "Tail");
    EXPECT_EQ (select.getValueSlider().getName(), "Waveform");
    select.bindToState (tree, &binder, "m0");
    EXPECT_TRUE (select.getButton (1).getToggleState());
    EXPECT_FALSE (select.getButton (0).getToggleState());

    tree.setProperty ("m0", 0.0, nullptr);
    // Here the real timers run under the message pump, with a limit of 2000 ms, instead of being
    // called directly.
    ASSERT_TRUE (MessagePump::runUntil ([&] { return select.getButton (0).getToggleState(); }, 2000));
    EXPECT_EQ (select.getCurrentIndex(), 0);

    select.setButtonTexts ("Pre", "Post");
    select.selectIndex (1.0f);
    EXPECT_EQ (select.getButton (1).getButtonText(), "Post");
    EXPECT_EQ (static_cast<double> (tree["m0"]), 1.0);

    // Inner 100 wide: two buttons 48 wide from x = 3.
    select.setSize (102, 20);
    EXPECT_EQ (select.getButton (1).getBounds(), juce::Rectangle<int> (51, 1, 48, 18));
}
