/*
 * Tests a lane slot inside a modulation unit: its shapes, its menu, the drags it takes, undo, and
 * its blinking for an announced lane. The fixture puts the unit on an editor's panel and binds the
 * slot to a state tree, so results are read from the tree, the slot's shapes and the unit's count
 * of reported changes. No real menu opens: a hook records what the slot asked for and keeps the
 * callback, which a test then calls with a result of its choice. Blink ticks are made by hand, and
 * the undo test delivers pending messages before it looks.
 */
#include "gui/modulation/parts/Mod_UnitPanelBase.h"
#include "tests/support/EditorProbe.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TestStateBinder.h"

#include <gtest/gtest.h>

namespace
{
/** A unit that counts the lane changes its slot reports. */
class CountingUnit : public Mod_UnitPanelBase
{
public:
    CountingUnit() : Mod_UnitPanelBase (0, nullptr) {}
    void resized() override { layoutTitleBar(); }
    // Only counts, so a test can tell a reported change from a result the slot ignored.
    void ctrlSeqAssignmentChanged() override { ++assignments; }
    int assignments = 0;
};

/** A slot inside a unit inside a real editor, bound to a unit tree through the processor's binder. */
class CtrlSeqTargetTest : public testing::Test
{
protected:
    CtrlSeqTargetTest()
    {
        editor.setSize (955, 576);
        // The unit has to sit inside the editor, since a slot outside one opens no menu.
        editor.getMainPanel()->addAndMakeVisible (unit);
        // Sizing the unit runs resized, and with it the title bar's layout, before a test uses the
        // slot.
        unit.setBounds (0, 0, 120, 161);
        slot.bindToState (tree, stateBinder, "M_A0_0");
        // Takes the place of the real popup: it keeps the menu and options for inspection and
        // holds back the callback, so the test decides when a result arrives and which.
        slot.showMenu = [this] (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                                std::function<void (int)> done)
        {
            shownMenu = menu;
            shownOptions = options;
            answer = std::move (done);
            ++menusShown;
        };
    }

    // The panel does not own the unit, and members are destroyed in reverse order, so the unit
    // goes before the editor; it is taken off the panel first.
    ~CtrlSeqTargetTest() override { editor.getMainPanel()->removeChildComponent (&unit); }

    // Sends a mouse-down straight to the slot. The event itself carries no button, so the
    // isRightButtonDown hook alone tells left from right.
    void rightClick (bool rightButton)
    {
        // Captured by value, as the hook stays on the slot after this call returns.
        slot.isRightButtonDown = [rightButton] { return rightButton; };
        slot.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f,
                                          0.0f, 0.0f, 0.0f, &slot, &slot, juce::Time(), {}, juce::Time(), 1, false));
    }

    // A drag with no source component and a zero position, so the description is all the slot can
    // judge by.
    static juce::DragAndDropTarget::SourceDetails drag (const juce::String& description)
    {
        return { description, nullptr, {} };
    }

    // A missing property also reads as 0, the same as no lane.
    double storedLane() const { return tree["M_A0_0"]; }

    // The order of these members matters: the binder and the editor are built from the processor,
    // and slot refers into unit, so each comes after what it needs.
    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    EditorProbe editor { processor };
    CountingUnit unit;
    CtrlSeqTarget& slot { unit.ctrlSeqTarget };
    juce::ValueTree tree { "M_A0_" };

    juce::PopupMenu shownMenu;
    juce::PopupMenu::Options shownOptions;
    std::function<void (int)> answer;
    int menusShown = 0;
};

// Scale 1 makes a pixel's position in the image equal to its position in the component.
juce::Image render (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
}
} // namespace

// Checks the inset on both sides of its floor: 5.2 is 0.13 of 40, while the same share of 10 would
// be 1.3, below the 1.5 expected.
TEST_F (CtrlSeqTargetTest, InsetComesFromTheHeightWithAFloor)
{
    EXPECT_FLOAT_EQ (CtrlSeqTarget::insetFor (10.0f), 1.5f);
    EXPECT_FLOAT_EQ (CtrlSeqTarget::insetFor (40.0f), 5.2f);

    // The marks sit at the inset on every side.
    slot.setSize (40, 40);
    const auto marks = slot.cornerMarks.getPath().getBounds();
    // The marks' bounds reach half a pixel past the inset, to 4.7 on the left and 35.3 at the
    // bottom.
    EXPECT_NEAR (marks.getX(), 5.2f - 0.5f, 0.01f);
    EXPECT_NEAR (marks.getBottom(), 40.0f - 5.2f + 0.5f, 0.01f);
}

TEST_F (CtrlSeqTargetTest, NumberShowsTheLaneAndTheFourFillsAreDrawn)
{
    slot.setSize (50, 50);
    const float inner = 50.0f - 2.0f * CtrlSeqTarget::insetFor (50.0f);

    // "--" is a flat pair of bars; "16" stands almost as tall as the inner box.
    const auto dashes = slot.laneNumber.getPath().getBounds();
    EXPECT_FALSE (dashes.isEmpty());
    EXPECT_LT (dashes.getHeight(), 0.2f * inner);

    tree.setProperty ("M_A0_0", 16.0, nullptr);
    // Called directly, so the new digits are there without waiting for messages.
    slot.updateLook();
    const auto digits = slot.laneNumber.getPath().getBounds();
    EXPECT_GT (digits.getHeight(), 0.5f * inner);
    EXPECT_GT (digits.getWidth(), dashes.getWidth() * 0.5f);

    auto image = render (slot);
    EXPECT_EQ (image.getPixelAt (2, 25).getARGB(), 0xff101010u); // background
    EXPECT_EQ (image.getPixelAt (6, 10).getARGB(), 0xff0062e3u); // corner mark
    // Counts exact matches only, since blended edge pixels have other colours. The low bound asks
    // that the number is painted at all, not how it looks.
    int numberPixels = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            numberPixels += image.getPixelAt (x, y).getARGB() == 0xff3a8dfbu ? 1 : 0;
    EXPECT_GT (numberPixels, 20);

    // The highlight covers the inner box once it blinks opaque: black, then clear, then lit.
    slot.highlight.setVisible (true);
    slot.timerCallback (CtrlSeqTarget::blinkTimerId);
    slot.timerCallback (CtrlSeqTarget::blinkTimerId);
    image = render (slot);
    EXPECT_EQ (image.getPixelAt (25, 25).getARGB(), 0xff1779fau);
    // Ticks made by hand also set the real timer's period, so it is stopped before the test ends.
    slot.stopTimer (CtrlSeqTarget::blinkTimerId);
}

// Covers both halves of the menu: what a right press offers, and what the slot stores for each
// result handed back.
TEST_F (CtrlSeqTargetTest, RightClickMenuSetsOrClearsTheLane)
{
    rightClick (false);
    EXPECT_EQ (menusShown, 0) << "a left click opens nothing";

    rightClick (true);
    ASSERT_EQ (menusShown, 1);
    EXPECT_EQ (shownOptions.getMinimumWidth(), 66);
    EXPECT_EQ (shownOptions.getStandardItemHeight(), 14);
    EXPECT_EQ (shownOptions.getTargetComponent(), &slot);

    juce::StringArray items;
    std::vector<int> ids;
    // The iterator starts before the first item, so next has to run before getItem.
    for (juce::PopupMenu::MenuItemIterator it (shownMenu); it.next();)
    {
        items.add (it.getItem().text);
        ids.push_back (it.getItem().itemID);
    }
    ASSERT_EQ (items.size(), 17);
    EXPECT_EQ (items[0], "Clear");
    EXPECT_EQ (items[1], "Track1");
    EXPECT_EQ (items[16], "Track16");
    // An id less 1000 is the lane it stores, with Clear as lane 0 and Track16 as 1016.
    EXPECT_EQ (ids.front(), 1000);
    EXPECT_EQ (ids.back(), 1016);

    struct Row
    {
        int result;
        double lane;
        // The running total of reports up to this row, not the row's own share.
        int assignments;
    };
    // The rows build on each other. 1016 stores 16; 0, which JUCE returns for a dismissed menu,
    // and 1017, one past the last, change nothing; 1000 clears; 999, one before the first, is
    // ignored.
    const Row rows[] { { 1016, 16.0, 1 }, { 0, 16.0, 1 }, { 1017, 16.0, 1 }, { 1000, 0.0, 2 }, { 999, 0.0, 2 } };
    for (const auto& row : rows)
    {
        answer (row.result);
        EXPECT_EQ (storedLane(), row.lane) << row.result;
        EXPECT_EQ (unit.assignments, row.assignments) << row.result;
    }
}

TEST_F (CtrlSeqTargetTest, NumberFollowsTheLaneThroughUndoAndRedo)
{
    slot.setSize (50, 50);
    const float inner = 50.0f - 2.0f * CtrlSeqTarget::insetFor (50.0f);
    // The path's height tells a digit from the dashes without reading pixels: over half the inner
    // box against under a fifth.
    const auto shownHeight = [this] { return slot.laneNumber.getPath().getBounds().getHeight(); };
    auto& undo = *stateBinder.undoManager;
    // Opens a fresh transaction, so the undo below takes back the lane change and nothing recorded
    // before it.
    undo.beginNewTransaction();

    slot.laneMenuResult (CtrlSeqTarget::clearMenuId + 3);
    // Delivered before the checks, so a number that is updated by message has caught up with the
    // tree.
    ASSERT_TRUE (MessagePump::deliverPending());
    ASSERT_EQ (storedLane(), 3.0);
    EXPECT_GT (shownHeight(), 0.5f * inner) << "a digit";

    undo.beginNewTransaction();
    ASSERT_TRUE (undo.undo());
    ASSERT_TRUE (MessagePump::deliverPending());
    ASSERT_EQ (storedLane(), 0.0);
    EXPECT_LT (shownHeight(), 0.2f * inner) << "the dashes of no lane";

    ASSERT_TRUE (undo.redo());
    ASSERT_TRUE (MessagePump::deliverPending());
    ASSERT_EQ (storedLane(), 3.0);
    EXPECT_GT (shownHeight(), 0.5f * inner);
}

TEST_F (CtrlSeqTargetTest, RightClickOutsideAnEditorOpensNothing)
{
    // This unit has no parent and so no editor above it. The right button is reported as down,
    // which leaves the lack of an editor as the reason for no menu.
    CountingUnit loose;
    loose.ctrlSeqTarget.showMenu = [this] (auto&, auto&, auto) { ++menusShown; };
    loose.ctrlSeqTarget.isRightButtonDown = [] { return true; };
    loose.ctrlSeqTarget.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f,
                                                     0.0f, 0.0f, 0.0f, 0.0f, &loose, &loose, juce::Time(), {},
                                                     juce::Time(), 1, false));
    EXPECT_EQ (menusShown, 0);
}

TEST_F (CtrlSeqTargetTest, OnlyLaneHandlesAreTakenAndNotByADisabledSlot)
{
    // Near misses: a lane past 16, upper case, another kind of handle, lane 0 and empty text.
    for (const char* refused : { "tsq17", "TSQ3", "LFO1", "tsq0", "" })
    {
        EXPECT_FALSE (slot.isInterestedInDragSource (drag (refused))) << refused;
        // Dropped although interest was refused, so that itemDropped's own check is tested too.
        slot.itemDropped (drag (refused));
        EXPECT_EQ (storedLane(), 0.0) << refused;
    }
    EXPECT_EQ (unit.assignments, 0);

    ASSERT_TRUE (slot.isInterestedInDragSource (drag ("tsq3")));
    slot.itemDropped (drag ("tsq3"));
    EXPECT_EQ (storedLane(), 3.0);
    EXPECT_EQ (slot.getLane(), 3);
    EXPECT_EQ (unit.assignments, 1);

    // Disabled through its unit: every drag is refused and the marks and number go.
    slot.highlight.setVisible (true);
    // JUCE counts a component as disabled when its parent is, and passes the change on to
    // children, so the slot itself is not touched.
    unit.setEnabled (false);
    EXPECT_FALSE (slot.isInterestedInDragSource (drag ("tsq5")));
    slot.itemDropped (drag ("tsq5"));
    // Still the 3 from the earlier drop, not 5.
    EXPECT_EQ (storedLane(), 3.0);
    EXPECT_FALSE (slot.cornerMarks.isVisible());
    EXPECT_FALSE (slot.laneNumber.isVisible());
    EXPECT_FALSE (slot.highlight.isVisible());

    unit.setEnabled (true);
    EXPECT_TRUE (slot.cornerMarks.isVisible());
    EXPECT_TRUE (slot.laneNumber.isVisible());
    EXPECT_FALSE (slot.highlight.isVisible()) << "the next announcement shows it again";
}

TEST_F (CtrlSeqTargetTest, AnnouncedLaneBlinksTheSlotsOfThatLaneOnly)
{
    juce::Value announced;
    // A second slot with a tree of its own shows that an announcement reaches only the slots on
    // its lane.
    CountingUnit other;
    auto& otherSlot = other.ctrlSeqTarget;
    juce::ValueTree otherTree ("M_A1_");
    otherSlot.bindToState (otherTree, stateBinder, "M_A1_0");
    // The tree counts lanes from 1 and announcements count from 0, so an announced 2 concerns the
    // slot on lane 3 and not the one on lane 4.
    tree.setProperty ("M_A0_0", 3.0, nullptr);
    otherTree.setProperty ("M_A1_0", 4.0, nullptr);

    // Points both slots at one shared value and calls valueChanged directly, because a juce::Value
    // tells its listeners by a later message.
    const auto announce = [&] (const juce::var& v)
    {
        announced = v;
        for (auto* s : { &slot, &otherSlot })
        {
            s->highlightLaneValue.referTo (announced);
            s->valueChanged (s->highlightLaneValue);
        }
    };

    // As an int, a double (which var::toString writes "2,0" under a decimal comma) and a text.
    for (const juce::var& lane : { juce::var (2.0), juce::var ("2"), juce::var (2) })
    {
        // Clears the highlight first, so each form of the number has to light it anew.
        announce (-1);
        announce (lane);
        EXPECT_TRUE (slot.highlight.isVisible()) << lane.toString();
        // The first tick is due after 10 ms, so the blinking starts almost at once; the longer
        // period comes with the ticks.
        EXPECT_EQ (slot.getTimerInterval (CtrlSeqTarget::blinkTimerId), 10) << lane.toString();
        EXPECT_FALSE (otherSlot.highlight.isVisible()) << lane.toString();
        EXPECT_FALSE (otherSlot.isTimerRunning (CtrlSeqTarget::blinkTimerId)) << lane.toString();
    }

    // Every tick flips the highlight between clear and opaque and sets the 350 ms period.
    slot.timerCallback (CtrlSeqTarget::blinkTimerId);
    EXPECT_EQ (slot.getTimerInterval (CtrlSeqTarget::blinkTimerId), 350);
    EXPECT_EQ (slot.highlight.getFill().colour.getAlpha(), 0);
    slot.timerCallback (CtrlSeqTarget::blinkTimerId);
    EXPECT_EQ (slot.highlight.getFill().colour, juce::Colour (0xff1779fa));

    // No lane announced: nothing blinks, lane 1 included (empty or non-numeric text is no lane 1).
    otherTree.setProperty ("M_A1_0", 1.0, nullptr);
    for (const juce::var& none : { juce::var (-1), juce::var ("-1"), juce::var (""), juce::var ("abc"), juce::var() })
    {
        // Starts the slot blinking, so the value under test has something to stop. The other slot
        // is now on lane 1, which any text wrongly read as 0 would light.
        announce (2);
        announce (none);
        EXPECT_FALSE (slot.highlight.isVisible()) << none.toString();
        EXPECT_FALSE (slot.isTimerRunning (CtrlSeqTarget::blinkTimerId)) << none.toString();
        EXPECT_FALSE (otherSlot.highlight.isVisible()) << none.toString();
    }
    // A real 0 does light lane 1, which shows the other slot could have reacted in the loop above.
    announce (0);
    EXPECT_TRUE (otherSlot.highlight.isVisible());

    // A slot without a lane stops blinking but leaves a shown highlight as it is.
    announce (2);
    tree.setProperty ("M_A0_0", 0.0, nullptr);
    announce (0);
    EXPECT_FALSE (slot.isTimerRunning (CtrlSeqTarget::blinkTimerId));
    EXPECT_TRUE (slot.highlight.isVisible());

    // The fixture's slot outlives the local value, so both slots are cut loose from it before the
    // test ends.
    for (auto* s : { &slot, &otherSlot })
        s->highlightLaneValue.referTo (juce::Value());
}

TEST_F (CtrlSeqTargetTest, SlotsBelowTwoPixelsDrawNothing)
{
    // Gives the slot a digit to draw, so the empty number path comes from the size.
    tree.setProperty ("M_A0_0", 7.0, nullptr);
    // Either side is enough: 1 by 40 and 40 by 1 stay as empty as 1 by 1.
    for (const auto& size : { juce::Point<int> (1, 1), juce::Point<int> (1, 40), juce::Point<int> (40, 1),
                              juce::Point<int> (0, 0) })
    {
        slot.setSize (size.x, size.y);
        EXPECT_TRUE (slot.backgroundPath.getPath().isEmpty()) << size.toString();
        EXPECT_TRUE (slot.cornerMarks.getPath().isEmpty()) << size.toString();
        EXPECT_TRUE (slot.laneNumber.getPath().isEmpty()) << size.toString();
        EXPECT_TRUE (slot.highlight.getPath().isEmpty()) << size.toString();
    }
}

TEST_F (CtrlSeqTargetTest, UnshownSlotIsNotConnectedToTheEditor)
{
    // Asks for the connection outright. The unit does sit on the editor's panel, so the slot's
    // value keeps a source of its own because the slot is not shown, not for want of an editor.
    slot.connectToAnnouncedLane();
    EXPECT_FALSE (slot.highlightLaneValue.refersToSameSourceAs (editor.highlightedLane));
}
