/*
 * Tests the selectors that share KwModeSelectorBase: how a click or a stored value moves the
 * index, the buttons and the owner's callback, and how the buttons are laid out and styled. A
 * selector is attached to a property; a click writes it undoably, and a change from outside is
 * followed either at the next message or by a timer. Instead of waiting for a timer to run out,
 * the tests see that it has started and then call timerCallback() themselves, which keeps the
 * order of events fixed.
 */
#include "gui/controls/StateBinder.h"
#include "gui/controls/ClockTypeButton.h"
#include "gui/controls/KnobBtnSelButton.h"
#include "gui/controls/LFO_WaveformButton.h"
#include "gui/modulation/math/MathOpButton.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ModeSelectorProbe.h"

#include <gtest/gtest.h>

namespace
{
using Rect = juce::Rectangle<int>;

/** A selector bound to "x0" of a fresh tree, with an owner that counts what it hears. */
template <typename Selector>
struct Bound
{
    // Passes its arguments on to the selector, such as the flag that makes the waveform selector
    // vertical.
    template <typename... Args>
    explicit Bound (Args... args) : selector (args...)
    {
        // Set before attach() is called, so that the selector's writes through the binder can be
        // undone.
        binder.undoManager = &undoManager;
        selector.onIndexChange = [this] { ++told; };
    }

    // Kept apart from the constructor so that a test can store a value first and see what
    // attaching makes of it.
    void attach() { selector.attachToState (tree, &binder, "x0"); }

    /** Lets the value's change notification arrive (it is posted, not called). */
    bool followStarted()
    {
        return ModeSelectorProbe::followStarted (selector);
    }

    // Reads the index off the buttons and not from getCurrentIndex(), so a display that lags
    // behind the value can be noticed. No button on gives -1.
    int shownIndex()
    {
        int on = -1;
        for (int i = 0; i < selector.getNumPositions(); ++i)
            if (selector.getButton (i).getToggleState())
                on = (on == -1 ? i : -2); // two on at once reads as -2
        return on;
    }

    // Members are destroyed in reverse order, so the selector goes before the tree, binder and
    // undo manager it is attached to. Keep it declared after them.
    juce::UndoManager undoManager;
    StateBinder binder;
    juce::ValueTree tree { "unit" };
    Selector selector;
    int told = 0;
};

std::vector<Rect> boundsOf (KwModeSelectorBase& selector)
{
    std::vector<Rect> result;
    for (int i = 0; i < selector.getNumPositions(); ++i)
        result.push_back (selector.getButton (i).getBounds());
    return result;
}
} // namespace

// Clicks once, undoes once, and then follows the buttons as they lag behind the restored value
// until the timer has run.
TEST (ModeSelectors, ClickIsOneUndoStepAndUndoIsFollowedAfter100Ms)
{
    Bound<ClockTypeButton> clock;
    clock.attach();
    EXPECT_EQ (static_cast<double> (clock.tree["x0"]), 0.0);
    // Attaching must not leave a step behind, or the user could undo the mere opening of a panel.
    EXPECT_FALSE (clock.undoManager.canUndo());

    clock.undoManager.beginNewTransaction();
    clock.selector.getButton (1).triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return static_cast<double> (clock.tree["x0"]) == 1.0; }, 2000));
    EXPECT_EQ (clock.selector.getCurrentIndex(), 1);
    EXPECT_EQ (clock.shownIndex(), 1);

    ASSERT_TRUE (clock.undoManager.undo());
    EXPECT_EQ (static_cast<double> (clock.tree["x0"]), 0.0);
    EXPECT_FALSE (clock.undoManager.canUndo()); // the click was a single step

    // "T" stays on until the follow timer, 100 ms after the change, re-selects.
    ASSERT_TRUE (clock.followStarted());
    EXPECT_EQ (clock.selector.getTimerInterval (KwModeSelectorBase::followTimer), 100);
    EXPECT_EQ (clock.shownIndex(), 1);
    // Runs the follow step by hand. It has to stop its own timer as well, which the check below
    // confirms.
    clock.selector.timerCallback (KwModeSelectorBase::followTimer);
    EXPECT_EQ (clock.shownIndex(), 0);
    EXPECT_EQ (clock.selector.getCurrentIndex(), 0);
    EXPECT_FALSE (clock.selector.isTimerRunning (KwModeSelectorBase::followTimer));
    EXPECT_EQ (clock.told, 0); // a clock selector's changes are carried by its property alone
}

TEST (ModeSelectors, WaveformFollowsAtTheNextMessageAndTellsItsOwner)
{
    Bound<LFO_WaveformButton> wave (true);
    wave.attach();
    wave.undoManager.beginNewTransaction();

    wave.selector.getButton (7).triggerClick(); // "Rnd"
    ASSERT_TRUE (MessagePump::runUntil ([&] { return wave.told > 0; }, 2000));
    EXPECT_EQ (static_cast<double> (wave.tree["x0"]), 7.0);
    EXPECT_EQ (wave.selector.getButton (7).getButtonText(), "Rnd");
    EXPECT_EQ (wave.shownIndex(), 7);

    // A load follows without a timer: one message later the buttons and the owner know.
    const int before = wave.told;
    // Written without an undo manager and past the selector, as a load does, so the selector can
    // only learn of it by listening.
    wave.tree.setProperty ("x0", 2.0, nullptr);
    ASSERT_TRUE (MessagePump::runUntil ([&] { return wave.told > before; }, 2000));
    EXPECT_EQ (wave.shownIndex(), 2);
    EXPECT_EQ (wave.selector.getCurrentIndex(), 2);
}

// A click tells the owner directly. A followed change takes two stages: the follow timer sets the
// buttons and starts the tell timer, and only that one calls the owner, so the count goes from 1
// to 2 at the very end.
TEST (ModeSelectors, KnobOrButtonTellsItsOwnerOnClickAndTenMillisecondsAfterFollowing)
{
    Bound<KnobBtnSelButton> select;
    select.attach();
    select.undoManager.beginNewTransaction();

    select.selector.getButton (1).triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return select.told == 1; }, 2000));
    EXPECT_EQ (static_cast<double> (select.tree["x0"]), 1.0);

    select.undoManager.undo();
    ASSERT_TRUE (select.followStarted());
    select.selector.timerCallback (KwModeSelectorBase::followTimer);
    EXPECT_EQ (select.shownIndex(), 0);
    EXPECT_EQ (select.selector.getButton (0).getButtonText(), "Knob");
    EXPECT_EQ (select.told, 1); // not yet: 10 ms later
    ASSERT_TRUE (select.selector.isTimerRunning (KwModeSelectorBase::tellTimer));
    EXPECT_EQ (select.selector.getTimerInterval (KwModeSelectorBase::tellTimer), 10);
    select.selector.timerCallback (KwModeSelectorBase::tellTimer);
    EXPECT_EQ (select.told, 2);
    EXPECT_FALSE (select.selector.isTimerRunning (KwModeSelectorBase::tellTimer));
}

// With no onIndexChange set, the follow step still runs but must not start the tell timer.
TEST (ModeSelectors, WithoutAnOwnerNobodyIsTold)
{
    KnobBtnSelButton select;
    juce::UndoManager undoManager;
    StateBinder binder;
    binder.undoManager = &undoManager;
    juce::ValueTree tree ("unit");
    select.attachToState (tree, &binder, "x0");

    select.selectIndex (1.0f);
    EXPECT_EQ (static_cast<double> (tree["x0"]), 1.0);
    select.timerCallback (KwModeSelectorBase::followTimer);
    EXPECT_FALSE (select.isTimerRunning (KwModeSelectorBase::tellTimer));
}

TEST (ModeSelectors, StoredValuesOutsideThePositions)
{
    struct Case
    {
        double stored;
        int shown;
    };

    // A value beyond the positions never indexes past the buttons: the nearest end is shown.
    const Case cases[] = { { 7.0, 2 }, { 1.0, 1 }, { -3.0, 0 }, { 2.0, 2 } };

    // This selector has three positions, 0 to 2, so 7.0 is shown as 2 and -3.0 as 0.
    Bound<MathOpButton> op;
    op.attach();
    for (const auto& c : cases)
    {
        // Written past the slider, as a state or preset load does.
        op.tree.setProperty ("x0", c.stored, nullptr);
        // Long enough for the change notification to arrive but short of the 100 ms follow timer,
        // which is then run by hand.
        MessagePump::run (20);
        op.selector.timerCallback (KwModeSelectorBase::followTimer);
        EXPECT_EQ (op.shownIndex(), c.shown) << c.stored;
    }

    // A stored value above the range selects the last position at attach time as well.
    Bound<LFO_WaveformButton> wave (false);
    wave.tree.setProperty ("x0", 12.0, nullptr);
    wave.attach();
    // Eight positions end at 7, so 12.0 is limited to that. No message is pumped, so attaching has
    // to select at once.
    EXPECT_EQ (wave.shownIndex(), 7);
}

TEST (ModeSelectors, MathOperatorFollowsUndo)
{
    // The operator follows its value like every selector, so an undo shows on its buttons.
    Bound<MathOpButton> op;
    op.attach();
    op.undoManager.beginNewTransaction();
    op.selector.selectIndex (2.0f);
    EXPECT_EQ (static_cast<double> (op.tree["x0"]), 2.0);

    op.undoManager.undo();
    ASSERT_TRUE (op.followStarted());
    op.selector.timerCallback (KwModeSelectorBase::followTimer);
    EXPECT_EQ (op.shownIndex(), 0);
}

TEST (ModeSelectors, Layouts)
{
    LFO_WaveformButton row (false);
    row.setSize (200, 60);
    // A margin of 1 leaves 198 x 58. Cells are int(198 x 0.245) = 48 wide, four take 192, and half
    // of the remaining 6 puts the first at x = 1 + 3 = 4. Two rows of 58 / 2 = 29 start at y = 1
    // and y = 30.
    const auto rowCells = boundsOf (row);
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (rowCells[static_cast<size_t> (k)], Rect (4 + 48 * k, 1, 48, 29)) << k;
        EXPECT_EQ (rowCells[static_cast<size_t> (k + 4)], Rect (4 + 48 * k, 30, 48, 29)) << k;
    }

    // Vertical: two columns of four; h' = 198, cells int(198 x 0.245) = 48 from y = 1 + 3.
    LFO_WaveformButton column (true);
    column.setSize (60, 200);
    const auto columnCells = boundsOf (column);
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (columnCells[static_cast<size_t> (k)], Rect (1, 4 + 48 * k, 29, 48)) << k;
        EXPECT_EQ (columnCells[static_cast<size_t> (k + 4)], Rect (30, 4 + 48 * k, 29, 48)) << k;
    }

    // Rows of three: int(98 x 0.32) = 31 from x = 1 + int((98 - 93) / 2) = 3.
    ClockTypeButton clock;
    clock.setSize (100, 20);
    EXPECT_EQ (boundsOf (clock), (std::vector<Rect> { { 3, 1, 31, 18 }, { 34, 1, 31, 18 }, { 65, 1, 31, 18 } }));

    KnobBtnSelButton select;
    select.setSize (100, 20);
    // Two cells of 48 leave 2 of the inner 98, so the first starts at x = 1 + 1 = 2.
    EXPECT_EQ (boundsOf (select), (std::vector<Rect> { { 2, 1, 48, 18 }, { 50, 1, 48, 18 } }));

    // A size below the margins gives empty cells, never negative ones.
    LFO_WaveformButton tiny (true);
    tiny.setSize (1, 1);
    for (const auto& r : boundsOf (tiny))
        EXPECT_TRUE (r.getWidth() >= 0 && r.getHeight() >= 0);
}

TEST (ModeSelectors, ButtonsCarryTheirTablesLook)
{
    struct Case
    {
        // A base pointer lets one table cover selectors of different classes; they are declared
        // before the table and outlive it.
        KwModeSelectorBase* selector;
        int position;
        const char* caption;
        juce::var fontSize;
        int edges;
        juce::uint32 textOn;
        const char* tooltip;
    };

    ClockTypeButton clock;
    LFO_WaveformButton waveRow (false), waveColumn (true);
    MathOpButton op;
    KnobBtnSelButton select;

    // The edges are JUCE's flags: left 1, right 2, top 4, bottom 8. Position 5 sits in the second
    // row of the horizontal form, joined left, right and top (7), and in the second column of the
    // vertical one, joined left, top and bottom (13). An empty font size means that the property
    // is not set.
    const Case cases[] = {
        { &clock, 2, "D", 1.0, 1, 0xff4e4e4e, "The clock becomes dotted notes" },
        { &waveRow, 5, "UpDown", {}, 7, 0xff4e4e4e, "Selects the waveform" },
        { &waveColumn, 5, "UpDown", {}, 13, 0xff4e4e4e, "Selects the waveform" },
        { &op, 1, "-", 1.5, 3, 0xff373737, "Subtract the below source form the above" },
        { &select, 0, "Knob", 0.74, 2, 0xff373737, "" },
    };

    for (const auto& c : cases)
    {
        auto& button = c.selector->getButton (c.position);
        EXPECT_EQ (button.getButtonText(), c.caption);
        EXPECT_EQ (button.getProperties()["fontsize"], c.fontSize) << c.caption;
        EXPECT_EQ (button.getConnectedEdgeFlags(), c.edges) << c.caption;
        EXPECT_EQ (button.findColour (juce::TextButton::textColourOnId).getARGB(), c.textOn) << c.caption;
        EXPECT_EQ (button.getTooltip(), c.tooltip);
        // Radio groups work among the children of one parent, so all selectors can use the same id
        // without switching each other off.
        EXPECT_EQ (button.getRadioGroupId(), 1000);
        // The outline colour goes with the font size: the waveform buttons have neither property.
        EXPECT_EQ (button.getProperties()["outlinecolor"].toString(), c.fontSize.isVoid() ? "" : "ff8a8a8a");
    }

    EXPECT_EQ (clock.getValueSlider().getName(), "ClockType");
    EXPECT_EQ (waveRow.getValueSlider().getName(), "Waveform");
    // The slider only holds the value and is not part of the visible component tree.
    EXPECT_EQ (clock.getValueSlider().getParentComponent(), nullptr);
}
