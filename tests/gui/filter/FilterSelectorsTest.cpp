/*
 * Tests the button-group selectors on their own, without the filter section: how a click or a host
 * change reaches the buttons, the parameter and the owner, how odd values are limited, and where
 * the buttons lie. A host change starts a follow timer whose callback turns the button on, and
 * then a tell timer whose callback calls onIndexChange. A click tells the owner at once and goes
 * through the same two timers afterwards. The tests check that a timer was started and then call
 * its callback themselves, so they do not depend on real delays.
 */
#include "core/KWCorvelAudioProcessor.h"
#include "gui/filter/FilterTypeButton.h"
#include "gui/filter/ResoModeButton.h"
#include "gui/filter/SvfRangeButton.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ModeSelectorProbe.h"

#include <gtest/gtest.h>

namespace
{
/** A selector bound to a host parameter, with an owner that counts what it hears. */
template <typename Selector>
struct Bound
{
    // The extra arguments go on to the selector's constructor, so one template serves selectors
    // that take an orientation flag and those that take nothing.
    template <typename... Args>
    Bound (const char* id, Args... args) : parameterId (id), selector (args...)
    {
        selector.onIndexChange = [this] { ++told; };
        // Attached after the handler is set, so a call made while attaching would be counted; the
        // tests rely on there being none.
        selector.attachToParameter (processor.state, parameterId);
    }

    void setHostValue (float value)
    {
        auto* p = processor.state.getParameter (parameterId);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    float parameterValue() { return processor.state.getRawParameterValue (parameterId)->load(); }

    bool followStarted()
    {
        return ModeSelectorProbe::followStarted (selector);
    }

    // Returns -1 when no button is on. Once at -2 the result stays there, because only -1 is ever
    // replaced by an index.
    int shownIndex()
    {
        int on = -1;
        for (int i = 0; i < selector.getNumPositions(); ++i)
            if (selector.getButton (i).getToggleState())
                on = (on == -1 ? i : -2); // two on at once reads as -2
        return on;
    }

    // Declared before the selector, which is attached to this processor's state and therefore has
    // to be destroyed first.
    KWCorvelAudioProcessor processor;
    juce::String parameterId;
    Selector selector;
    int told = 0;
};
} // namespace

TEST (FilterSelectors, ClickOnBandPassTellsTheOwnerAtOnceAndAgainAfterTheFollow)
{
    Bound<FilterTypeButton> type ("A0_e0", false);
    EXPECT_EQ (type.shownIndex(), 0);

    type.selector.getButton (1).triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return type.selector.getButton (1).getToggleState(); }, 2000));
    EXPECT_EQ (type.parameterValue(), 1.0f);
    EXPECT_EQ (type.told, 1);

    ASSERT_TRUE (type.followStarted());
    EXPECT_EQ (type.selector.getTimerInterval (KwModeSelectorBase::followTimer), 100);
    type.selector.timerCallback (KwModeSelectorBase::followTimer);
    // The follow timer works as a single shot: its callback stops it and starts the tell timer.
    EXPECT_FALSE (type.selector.isTimerRunning (KwModeSelectorBase::followTimer));
    ASSERT_TRUE (type.selector.isTimerRunning (KwModeSelectorBase::tellTimer));
    EXPECT_EQ (type.selector.getTimerInterval (KwModeSelectorBase::tellTimer), 10);
    type.selector.timerCallback (KwModeSelectorBase::tellTimer);
    EXPECT_EQ (type.told, 2);
    EXPECT_EQ (type.shownIndex(), 1);

    // The button already on changes nothing.
    type.selector.getButton (1).triggerClick();
    // Nothing is expected to change, so there is no condition to wait for; the posted click is
    // simply delivered.
    MessagePump::deliverPending();
    EXPECT_EQ (type.told, 2);
    EXPECT_EQ (type.parameterValue(), 1.0f);
}

TEST (FilterSelectors, HostChangeIsFollowedAfter100MsAndTheOwnerHearsOfIt10MsLater)
{
    Bound<FilterTypeButton> type ("A0_e0", false);
    type.setHostValue (1.0f);

    ASSERT_TRUE (type.followStarted());
    EXPECT_EQ (type.shownIndex(), 0);
    type.selector.timerCallback (KwModeSelectorBase::followTimer);
    EXPECT_EQ (type.shownIndex(), 1);
    EXPECT_EQ (type.told, 0); // turned on without a click notification
    type.selector.timerCallback (KwModeSelectorBase::tellTimer);
    EXPECT_EQ (type.told, 1);

    // Types without a page cannot be clicked, but the host still selects them.
    EXPECT_FALSE (type.selector.getButton (3).isEnabled());
    // Disabling a button blocks the mouse but not the follow, so a host can still bring up
    // position 3.
    type.setHostValue (3.0f);
    ASSERT_TRUE (type.followStarted());
    type.selector.timerCallback (KwModeSelectorBase::followTimer);
    EXPECT_EQ (type.shownIndex(), 3);
    EXPECT_EQ (type.selector.getCurrentIndex(), 3);
}

TEST (FilterSelectors, ValuesTruncateAndStopAtTheLastPosition)
{
    struct Case
    {
        double value;
        // Expected index for the six type positions and for the three range positions.
        int type, range;
    };
    // 7.0 ends at 5 in the type row but at 2 in the range column, as each selector stops at its
    // own last position. 2.7 becomes 2 in both, which rounding would not give.
    const Case cases[] = { { 1.9, 1, 1 }, { 7.0, 5, 2 }, { 2.7, 2, 2 }, { 0.0, 0, 0 } };

    for (const auto& c : cases)
    {
        FilterTypeButton type (false);
        SvfRangeButton range;
        for (KwModeSelectorBase* s : { static_cast<KwModeSelectorBase*> (&type), static_cast<KwModeSelectorBase*> (&range) })
        {
            if (c.value != 0.0)
                s->getButton (1).setToggleState (true, juce::dontSendNotification); // something else shown first
            // Set silently and on selectors with no parameter attached, so the callback on the
            // next line is what moves the buttons.
            s->getValueSlider().setValue (c.value, juce::dontSendNotification);
            s->timerCallback (KwModeSelectorBase::followTimer);
        }
        EXPECT_EQ (type.getCurrentIndex(), c.type) << c.value;
        EXPECT_TRUE (type.getButton (c.type).getToggleState()) << c.value;
        EXPECT_EQ (range.getCurrentIndex(), c.range) << c.value;
        EXPECT_TRUE (range.getButton (c.range).getToggleState()) << c.value;
    }
}

TEST (FilterSelectors, LayoutOfRowAndColumns)
{
    FilterTypeButton row (false);
    // The border of 1 leaves 598 x 28. A cell is int(598 x 0.1665) = 99 wide, six take 594, and
    // the spare 4 is split evenly, so the first button starts at 1 + 2 = 3.
    row.setBounds (0, 0, 600, 30);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ (row.getButton (k).getBounds(), juce::Rectangle<int> (3 + k * 99, 1, 99, 28)) << k;
    // JUCE's edge flags are left 1, right 2, top 4 and bottom 8. The first button of a row joins
    // its neighbour on the right (2), an inner one on both sides (1 + 2 = 3), the last on the left
    // (1).
    EXPECT_EQ (row.getButton (0).getConnectedEdgeFlags(), 2);
    EXPECT_EQ (row.getButton (3).getConnectedEdgeFlags(), 3);
    EXPECT_EQ (row.getButton (5).getConnectedEdgeFlags(), 1);

    FilterTypeButton column (true);
    column.setBounds (0, 0, 40, 302); // cell int(300 x 0.1665) = 49, start 1 + (300 - 294) / 2 = 4
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ (column.getButton (k).getBounds(), juce::Rectangle<int> (1, 4 + k * 49, 38, 49)) << k;
    // In a column the first button joins below (8) and the last above (4).
    EXPECT_EQ (column.getButton (0).getConnectedEdgeFlags(), 8);
    EXPECT_EQ (column.getButton (5).getConnectedEdgeFlags(), 4);

    SvfRangeButton range;
    range.setBounds (0, 0, 50, 102); // cell 30, start 1 + (100 - 90) / 2 = 6
    ResoModeButton mode;
    mode.setBounds (0, 0, 50, 102); // cell 32, start 1 + (100 - 96) / 2 = 3
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ (range.getButton (k).getBounds(), juce::Rectangle<int> (1, 6 + k * 30, 48, 30)) << k;
        EXPECT_EQ (mode.getButton (k).getBounds(), juce::Rectangle<int> (1, 3 + k * 32, 48, 32)) << k;
    }
}

TEST (FilterSelectors, RangeFollowsItsParameterAndStopsItsTimer)
{
    Bound<SvfRangeButton> range ("A1_h0");
    // A selector must also work with no owner listening, so the follow below runs with an empty
    // handler.
    range.selector.onIndexChange = nullptr;
    range.setHostValue (2.0f);

    ASSERT_TRUE (range.followStarted());
    range.selector.timerCallback (KwModeSelectorBase::followTimer);
    EXPECT_EQ (range.shownIndex(), 2);
    EXPECT_FALSE (range.selector.isTimerRunning (KwModeSelectorBase::followTimer));

    range.selector.getButton (0).triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return range.parameterValue() == 0.0f; }, 2000));
}

TEST (FilterSelectors, ModeSelectorKeepsItsOwnersCaptionUpToDate)
{
    struct Owner
    {
        Owner()
        {
            // The handler captures this, so the object must stay where it was built; it is created
            // in place and never copied.
            mode.onIndexChange = [this] { updateThreeWayModeCaption (mode, caption, texts); };
            mode.attachToParameter (processor.state, "A2_a0");
            // Attaching tells the owner nothing, so the first caption has to be written by hand.
            updateThreeWayModeCaption (mode, caption, texts);
        }

        KWCorvelAudioProcessor processor;
        ResoModeButton mode;
        juce::Label caption;
        juce::StringArray texts { "one", "two", "three" };
    } owner;

    EXPECT_EQ (owner.caption.getText(), "one");

    owner.mode.getButton (2).triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return owner.caption.getText() == "three"; }, 2000));

    auto* p = owner.processor.state.getParameter ("A2_a0");
    p->setValueNotifyingHost (p->convertTo0to1 (1.0f));
    ASSERT_TRUE (ModeSelectorProbe::followStarted (owner.mode));
    owner.mode.timerCallback (KwModeSelectorBase::followTimer);
    EXPECT_EQ (owner.caption.getText(), "three"); // told only 10 ms later
    owner.mode.timerCallback (KwModeSelectorBase::tellTimer);
    EXPECT_EQ (owner.caption.getText(), "two");
}

TEST (FilterSelectors, UnknownParameterBindsNothing)
{
    KWCorvelAudioProcessor processor;
    FilterTypeButton type (false);
    // With an id the state does not know, the selector works unbound: a click still moves its own
    // slider and index.
    type.attachToParameter (processor.state, "Z9_z9");
    type.getButton (1).triggerClick();
    MessagePump::deliverPending();
    EXPECT_EQ (type.getValueSlider().getValue(), 1.0);
    EXPECT_EQ (type.getCurrentIndex(), 1);
}
