/*
 * Drives the gate sequencer's rack panel through its controls and checks what ends up in the state
 * tree. Most tests load a rack from a short text, find the panel by its unit index, act on it and
 * read the stored properties back, with the fixture's undo manager showing which writes can be
 * undone. Mouse events are built by hand and given straight to the grid, and the playing cell is
 * read by calling the grid's timer callback. The last test needs no rack: it compares the
 * direction icons with one another by sampling their paths.
 */
#include "gui/modulation/gateseq/GateSeqDirSelPanel.h"
#include "gui/modulation/gateseq/Mod_GateSeqPanel.h"
#include "gui/modulation/stepseq/Mod_StepSeqPanel.h"
#include "gui/controls/Mslider.h"
#include "tests/gui/modulation/ModRackFixture.h"
#include "tests/gui/modulation/ResetOrderCheck.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseEvents.h"

namespace
{
/** A rack holding gate sequencers, as the editor builds it after a load. */
class GateSeqPanelTest : public ModRackFixture
{
protected:
    // The index counts from 0, while the number in the load text counts from 1 and is followed by
    // a 0: "490" is unit 49, found here as index 48.
    Mod_GateSeqPanel& gateSeq (int unitIndex)
    {
        auto* found = dynamic_cast<Mod_GateSeqPanel*> (content.findUnit (unitIndex));
        EXPECT_NE (found, nullptr) << unitIndex;
        return *found;
    }

    // Reads the stored property, not the button, so a check sees what was written to the state. A
    // missing property converts to 0.0 as well, and so looks like a cell that is off.
    static double cellValue (Mod_GateSeqPanel& unit, int cell)
    {
        return unit.unitTree[unit.keyPrefix + Mslider::stepKeySuffix ('l', cell)];
    }

    // A component's bounds are relative to its parent, so this centre serves as a position in the
    // grid for the mouse events.
    static juce::Point<float> centreOf (GateSeqGridPanel& grid, int cell)
    {
        return grid.getCell (cell).getBounds().getCentre().toFloat();
    }
};

// The keys resetToDefaults writes, in its order, with their defaults.
ResetOrder resetOrder()
{
    // The order matters as well as the values, since the list is handed to
    // expectResetWritesInOrder. The keys carry no unit prefix; callers that read the tree put
    // keyPrefix in front.
    ResetOrder keys { { "a0", 1.0 }, { "z0", 0.0 }, { "0", 0.0 },
                                                        { "c0", 16.0 }, { "d0", 0.0 }, { "e0", 0.0 } };
    // Each entry is a stem, the default of its "0" key and the number of further slots, which
    // start at 0. So "j" gives j0 = 11 and j1 to j4 = 0, while "h" gives h0 = 1 alone.
    for (const auto& [stem, value, slots] : { std::tuple<const char*, double, int> { "n", 0.0, 4 }, { "h", 1.0, 0 },
                                              { "i", 0.0, 0 }, { "j", 11.0, 4 }, { "k", 0.5, 4 } })
    {
        keys.emplace_back (juce::String (stem) + "0", value);
        for (int i = 1; i <= slots; ++i)
            keys.emplace_back (juce::String (stem) + juce::String (i), 0.0);
    }
    // The sixteen cells come last and bring the list to 39 keys: 6 + 17 + 16.
    for (int i = 0; i < 16; ++i)
        keys.emplace_back (Mslider::stepKeySuffix ('l', i), 0.0);
    return keys;
}


// A left-button drag event at one point, carrying the point where the press began. Both points are
// in the target's coordinates.
juce::MouseEvent dragTo (juce::Component& target, juce::Point<float> at, juce::Point<float> from)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &target, &target, now, from, now, 1, false);
}
} // namespace

TEST_F (GateSeqPanelTest, EveryGateSequencerIndexGetsItsPanelWithItsIdentityAndDefaults)
{
    load ("MOD:490 520");

    // The first and the last of the four gate sequencers, which take the numbers 48 - 47 = 1 and
    // 51 - 47 = 4.
    for (int index : { 48, 51 })
    {
        auto& unit = gateSeq (index);
        const auto number = juce::String (index - 47);
        EXPECT_EQ (unit.titleLabel.getText(), "GATESQ" + number);
        EXPECT_EQ (unit.dragHandle.getSourceName(), "GATESEQ" + number);
        EXPECT_EQ (unit.unitColour, juce::Colour (0xff145552));
        EXPECT_EQ (unit.unitPresetExtension, ".mgtsq");
        EXPECT_EQ (unit.getWidthFactor(), 0.82f);
        EXPECT_TRUE (unit.ctrlSeqTarget.isVisible());

        // No reset has run here: a freshly loaded unit must already hold the same values that a
        // reset would write.
        for (const auto& [key, value] : resetOrder())
            EXPECT_EQ (static_cast<double> (unit.unitTree[unit.keyPrefix + key]), value) << key;
    }

    auto& unit = gateSeq (48);
    EXPECT_EQ (unit.stepSizeBox.findColour (juce::Slider::thumbColourId), juce::Colour (0x1a72cdc8));
    EXPECT_EQ (unit.diceButton.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff249690));
    EXPECT_EQ (unit.diceButton.findColour (juce::TextButton::textColourOnId), juce::Colour (0xff89d5d1));
    EXPECT_EQ (unit.directionButton.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff1f807b));
    EXPECT_EQ (unit.directionButton.findColour (juce::TextButton::textColourOnId), juce::Colour (0xff3fbab4));
    EXPECT_EQ (unit.revButton.getProperties()["outlinecolor"].toString(), "ff8a8a8a");
    EXPECT_EQ (unit.revButton.findColour (juce::TextButton::textColourOffId), juce::Colour (0xffcdcdcd));
    EXPECT_EQ (unit.gridPanel.getCell (0).findColour (juce::TextButton::textColourOnId), juce::Colour (0xff3fbab4));
    EXPECT_EQ (unit.gridPanel.getCell (0).findColour (juce::TextButton::textColourOffId), juce::Colour (0xff0f3e3b));
}

TEST_F (GateSeqPanelTest, ResetWritesEveryKeyInOrderAsOneUndoStep)
{
    load ("MOD:490");
    expectResetWritesInOrder (gateSeq (48), undo, resetOrder());
}

TEST_F (GateSeqPanelTest, PresetsLeaveSlotsPowerAndMinimiseAlone)
{
    load ("MOD:490");
    // Only the numbered slots 1 to 4 are kept. The "0" keys of the same stems, such as j0, are not
    // in the list and so belong to the preset.
    juce::StringArray kept { "a0", "z0" };
    for (auto* stem : { "j", "k", "n" })
        for (int i = 1; i <= 4; ++i)
            kept.add (stem + juce::String (i));
    expectPresetKeepsOnly (content, gateSeq (48), kept);
}

TEST_F (GateSeqPanelTest, StepSizeDirectionAndShuffleStayInTheirRanges)
{
    load ("MOD:490");
    auto& unit = gateSeq (48);

    // The tree is read straight after setValue, with no message loop in between, so the clamped
    // value has to be stored at once: 1 becomes 2 and 40 becomes 16.
    unit.stepSizeBox.setValue (1.0);
    EXPECT_EQ (static_cast<double> (unit.unitTree["M_I0_c0"]), 2.0);
    unit.stepSizeBox.setValue (40.0);
    EXPECT_EQ (static_cast<double> (unit.unitTree["M_I0_c0"]), 16.0);

    struct Case
    {
        int asked, stored;
    };
    // Ten directions, 0 to 9. Values outside are pulled to the nearer end rather than ignored: 12
    // stores 9 and -2 stores 0.
    for (const auto& c : { Case { 9, 9 }, Case { 12, 9 }, Case { -2, 0 } })
    {
        unit.setDirection (c.asked);
        EXPECT_EQ (static_cast<double> (unit.unitTree["M_I0_d0"]), c.stored) << c.asked;
    }

    auto& shuffle = unit.shuffleKnob.slider;
    EXPECT_EQ (shuffle.getTextFromValue (-1.0), "-100%");
    // Negative values round away from zero: -0.001 is -0.1 percent and shows as -1%, so a slight
    // negative shuffle never reads as none.
    EXPECT_EQ (shuffle.getTextFromValue (-0.001), "-1%");
    EXPECT_EQ (shuffle.getTextFromValue (0.0), "0%");
    EXPECT_EQ (shuffle.getTextFromValue (0.5), "50%");
}

TEST_F (GateSeqPanelTest, PressingAndDraggingPaintsTheFirstCellsNewStateOverEveryCellEntered)
{
    load ("MOD:490");
    auto& unit = gateSeq (48);
    auto& grid = unit.gridPanel;
    // Without a layout the cell centres would coincide and the mouse positions below would mean
    // nothing.
    ASSERT_GT (grid.getWidth(), 0);

    const auto start = centreOf (grid, 0);
    grid.mouseDown (makeLeftClick (grid, start));
    // The drag jumps from cell 1 to cell 5. Cells 2 to 4 get no event and must stay off, as
    // painting does not fill the gap between two positions.
    for (int cell : { 1, 5, 6 })
        grid.mouseDrag (dragTo (grid, centreOf (grid, cell), start));
    grid.mouseUp (makeLeftClick (grid, centreOf (grid, 6)));

    for (int cell = 0; cell < 16; ++cell)
        EXPECT_EQ (cellValue (unit, cell), (cell == 0 || cell == 1 || cell == 5 || cell == 6) ? 1.0 : 0.0) << cell;

    // From an on cell the drag switches cells off.
    undo.beginNewTransaction();
    // Cell 5 is on after the first stroke, so this press sets the stroke to "off". Cell 7 is off
    // already and must not be toggled on when the drag enters it.
    const auto from = centreOf (grid, 5);
    grid.mouseDown (makeLeftClick (grid, from));
    grid.mouseDrag (dragTo (grid, centreOf (grid, 6), from));
    grid.mouseDrag (dragTo (grid, centreOf (grid, 7), from));
    grid.mouseUp (makeLeftClick (grid, centreOf (grid, 7)));
    EXPECT_EQ (cellValue (unit, 5), 0.0);
    EXPECT_EQ (cellValue (unit, 6), 0.0);
    EXPECT_EQ (cellValue (unit, 7), 0.0);
    EXPECT_EQ (cellValue (unit, 1), 1.0);

    // A new transaction was begun before the second stroke, so this undo takes back that stroke
    // alone. Without it both strokes could fall into one step, and cell 6 would return to off
    // instead of on.
    undo.undo();
    EXPECT_EQ (cellValue (unit, 6), 1.0) << "painting is undoable";
}

TEST_F (GateSeqPanelTest, DiceRandomisesOrClearsTheCellsAndLeavesTheOtherSettings)
{
    load ("MOD:490");
    auto& unit = gateSeq (48);
    // Values that differ from the defaults 16, 0 and 0, so that a dice roll which reset these
    // settings would show up at the end.
    unit.unitTree.setProperty ("M_I0_c0", 7.0, nullptr);
    unit.unitTree.setProperty ("M_I0_d0", 3.0, nullptr);
    unit.unitTree.setProperty ("M_I0_e0", 1, nullptr);
    // A fixed seed makes the rolls repeatable, so the share of lit cells measured below does not
    // vary between runs.
    unit.gridPanel.seedDice (0x5eed);

    // Through the button: its right-click flag picks clearing.
    const auto clickDice = [&unit] (bool right)
    {
        // The flag has to be set before onClick, which reads it to choose between rolling and
        // clearing. Calling onClick directly also avoids waiting for an asynchronous click.
        unit.diceButton.rightClicked = right;
        unit.diceButton.onClick();
    };
    int on = 0;
    for (int round = 0; round < 20; ++round)
    {
        clickDice (false);
        for (int cell = 0; cell < 16; ++cell)
            on += cellValue (unit, cell) > 0.5 ? 1 : 0;
    }
    // 20 rounds of 16 cells make 320 samples. A share of 0.45 give or take 0.1 accepts about 112
    // to 176 lit cells.
    EXPECT_NEAR (on / 320.0, 0.45, 0.1);

    clickDice (true);
    for (int cell = 0; cell < 16; ++cell)
        EXPECT_EQ (cellValue (unit, cell), 0.0) << cell;

    EXPECT_EQ (static_cast<double> (unit.unitTree["M_I0_c0"]), 7.0);
    EXPECT_EQ (static_cast<double> (unit.unitTree["M_I0_d0"]), 3.0);
    EXPECT_EQ (static_cast<int> (unit.unitTree["M_I0_e0"]), 1);
}

TEST_F (GateSeqPanelTest, ThePlayheadMarksThePlayingCellAndHidesWhileTheGridIsDisabled)
{
    load ("MOD:490");
    auto& unit = gateSeq (48);
    auto& grid = unit.gridPanel;

    // The test stands in for the running sequencer: it sets the cell to display, and the timer
    // callback picks it up.
    processor.modData.gateSeqUnits[0].displayCell = 6;
    grid.timerCallback (GateSeqGridPanel::playingCellTimerId);
    EXPECT_EQ (grid.getShownCell(), 6);
    const auto cell = grid.getCell (6).getBounds().toFloat();
    EXPECT_EQ (grid.getPlayhead().getPath().getBounds(), cell.reduced (1.0f));

    processor.modData.gateSeqUnits[0].displayCell = -1;
    grid.timerCallback (GateSeqGridPanel::playingCellTimerId);
    EXPECT_EQ (grid.getShownCell(), -1);
    // With no playing cell the playhead's path rests on cell 0, so its position alone does not
    // tell that cell 0 is playing; getShownCell does.
    EXPECT_EQ (grid.getPlayhead().getPath().getBounds(), grid.getCell (0).getBounds().toFloat().reduced (1.0f));

    unit.powerButton.setToggleState (false, juce::sendNotificationSync);
    unit.updatePowerState();
    EXPECT_FALSE (grid.getPlayhead().isVisible());
    // isEnabled is also false when a parent is disabled, so this holds whether a control is
    // switched off itself or through its parent.
    for (auto* c : std::initializer_list<juce::Component*> { &unit.gridPanel, &unit.rateCtrl, &unit.directionButton,
                                                             &unit.revButton, &unit.shuffleKnob, &unit.stepSizeBox,
                                                             &unit.diceButton, &unit.shuffleLabel, &unit.dragHandle,
                                                             &unit.ctrlSeqTarget })
        EXPECT_FALSE (c->isEnabled()) << c->getName();
}

TEST_F (GateSeqPanelTest, TheDirectionPopUpSetsTheDirectionAndCloses)
{
    load ("MOD:490");
    auto& unit = gateSeq (48);
    unit.openDirectionPopup();
    ASSERT_NE (unit.directionBox.getComponent(), nullptr);

    // The popup is the first child of the box that holds it, and the box is reached through a
    // pointer that turns null once the box is deleted.
    auto* popup = dynamic_cast<GateSeqDirSelPanel*> (unit.directionBox->getChildComponent (0));
    ASSERT_NE (popup, nullptr);
    // The sizes are fractions of the rack's size, cut down to whole pixels by the cast and not
    // rounded.
    EXPECT_EQ (popup->getWidth(), static_cast<int> (0.06f * static_cast<float> (rack.getWidth())));
    EXPECT_EQ (popup->getHeight(), static_cast<int> (0.79f * static_cast<float> (rack.getHeight())));

    // Even directions on the left, odd on the right, row by row.
    EXPECT_LT (popup->getDirectionButton (8).getX(), popup->getDirectionButton (9).getX());
    EXPECT_EQ (popup->getDirectionButton (8).getY(), popup->getDirectionButton (9).getY());
    EXPECT_LT (popup->getDirectionButton (0).getY(), popup->getDirectionButton (2).getY());

    popup->getDirectionButton (9).triggerClick();
    // triggerClick only posts the click, so messages must run before anything happens. The pointer
    // turning null is the sign that the box has closed; the wait gives up after 2 seconds.
    EXPECT_TRUE (MessagePump::runUntil ([&] { return unit.directionBox == nullptr; }, 2000));
    EXPECT_EQ (static_cast<double> (unit.unitTree["M_I0_d0"]), 9.0);
}

TEST_F (GateSeqPanelTest, SequencerPanelsMadeForAnIndexOutsideTheirFourBindAndResetNothing)
{
    load ("MOD:250 490");
    // A deep copy, so later writes to the live tree cannot change what it is compared with.
    const auto before = processor.modmain.createCopy();

    // What a release build does after the assertion.
    Mod_StepSeqPanel stepPanel (28, &processor.modData);
    // Both indices lie just past a group of four: 28 follows 24 to 27, and 52 follows 48 to 51.
    // Index 52 is another unit's place in the rack, so a write there would damage that unit's
    // state.
    Mod_GateSeqPanel gatePanel (52, &processor.modData);
    for (auto* unit : std::initializer_list<Mod_UnitPanelBase*> { &stepPanel, &gatePanel })
    {
        unit->attachToState (processor.modmain, &stateBinder);
        unit->resetToDefaults();
    }

    // Both checks are needed: a write made without the undo manager would show only in the tree,
    // and one that stored an equal value would leave the tree equivalent.
    EXPECT_TRUE (processor.modmain.isEquivalentTo (before));
    EXPECT_FALSE (undo.canUndo());
}

TEST (GateSeqDirectionIcons, TenIsEmptyOddIconsMirrorEvenOnesAndTheLastTwoAreTurned)
{
    const juce::Rectangle<float> box (0.0f, 0.0f, 100.0f, 100.0f);
    const auto icon = [&] (int direction)
    {
        juce::Path p;
        makeGateSeqDirectionIcon (direction, p, box);
        return p;
    };

    // Directions run from 0 to 9, so the values just outside either end must draw nothing.
    EXPECT_TRUE (icon (10).isEmpty());
    EXPECT_TRUE (icon (-1).isEmpty());

    // Sampled on a grid: share of the points where icon a at p differs from icon b at map (p).
    const auto mismatch = [&] (int a, int b, const std::function<juce::Point<float> (juce::Point<float>)>& map)
    {
        const auto pa = icon (a), pb = icon (b);
        int differing = 0, total = 0;
        // Sampling at half positions, 0.5 to 99.5, gives 10000 points and keeps the mirror exact:
        // x = 0.5 maps to 99.5, which is a sample point too. A limit of 0.01 therefore allows
        // fewer than 100 differing points.
        for (float y = 0.5f; y < 100.0f; y += 1.0f)
            for (float x = 0.5f; x < 100.0f; x += 1.0f, ++total)
                differing += pa.contains (x, y) != pb.contains (map ({ x, y })) ? 1 : 0;
        return static_cast<double> (differing) / total;
    };
    const auto same = [] (juce::Point<float> p) { return p; };
    const auto mirrored = [] (juce::Point<float> p) { return juce::Point<float> (100.0f - p.x, p.y); };

    for (int even : { 0, 2, 4, 6 })
    {
        EXPECT_LT (mismatch (even + 1, even, mirrored), 0.01) << even; // points on an edge may fall either way
        // Guards the check above, which two empty or symmetric icons would pass just as well.
        EXPECT_GT (mismatch (even + 1, even, same), 0.03) << even << " is not its own mirror image";
    }

    // 9 is 6 and 8 is 7 (6 mirrored) turned about the centre of their bounds.
    const auto turnedBack = [&] (int from, float angle)
    {
        // Maps a point of the turned icon back to the unturned one, hence the negative angle. A
        // quarter turn keeps the centre of the bounds in place, so the turned icon's centre serves
        // for both.
        const auto centre = icon (from).getBounds().getCentre();
        return [centre, angle] (juce::Point<float> p) { return p.transformedBy (juce::AffineTransform::rotation (-angle, centre.x, centre.y)); };
    };
    // The angles are a quarter turn and three quarters of a turn, in radians.
    EXPECT_LT (mismatch (9, 6, turnedBack (9, 1.5707964f)), 0.01);
    EXPECT_LT (mismatch (8, 7, turnedBack (8, 4.712389f)), 0.01);
    // Compared without the turn the icons must differ, or the two checks above would prove
    // nothing.
    EXPECT_GT (mismatch (9, 6, same), 0.03);
    EXPECT_GT (mismatch (8, 9, same), 0.02);
}
