#include "tests/gui/modulation/ModRackFixture.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseEvents.h"

#include <functional>

namespace
{
using ContentTest = ModRackFixture;
} // namespace

TEST_F (ContentTest, ChainStringsRebuildTheRackAndWriteBack)
{
    struct Row
    {
        const char* chain;
        std::vector<int> places;     // unit index per place, -1 empty
        std::vector<bool> minimised; // per place
        const char* written;
    };

    const Row rows[] {
        { "", {}, {}, "" },
        { "MOD", {}, {}, "" },
        { "MOD:", {}, {}, "" },
        { "XYZ:10 90", { 0, 8 }, { false, false }, "MOD:10 90" },        // the first four characters are not read
        { "MOD:10 10 91", { 0, 8 }, { false, true }, "MOD:10 91" },      // a repeated unit is dropped
        { "MOD:17", { 0 }, { true }, "MOD:11" },                         // a flag digit above 1 reads as 1
        { "MOD:-15", { -1 }, { false }, "MOD:" },                        // no unit: an empty place
        { "MOD:10  91", { 0, -1, 8 }, { false, false, true }, "MOD:10  91" },
        { "MOD:10\t91\n", { 0, 8, -1 }, { false, true, false }, "MOD:10 91 " },
        { "MOD:211", { -1 }, { false }, "MOD:" },                        // index 20: a channel without a unit
        { "MOD:420 560", { 41, 55 }, { false, false }, "MOD:420 560" },
    };

    for (const auto& row : rows)
    {
        load (row.chain);

        EXPECT_EQ (places(), row.places) << row.chain;
        EXPECT_EQ (content.getNumInsertSlots(), static_cast<int> (row.places.size()) + 1) << row.chain;

        for (size_t i = 0; i < row.places.size(); ++i)
            if (auto* unit = content.getUnitAt (static_cast<int> (i)))
            {
                EXPECT_EQ (unit->minimiseButton.getToggleState(), row.minimised[i]) << row.chain << " place " << i;
            }

        EXPECT_EQ (chain(), juce::String (row.written)) << row.chain;
        EXPECT_EQ (content.writeRackString(), juce::String (row.written)) << row.chain;
    }

    // The empty place keeps its own width and insert slot.
    load ("MOD:10  91");
    const auto& rectangles = content.getLayoutRectangles();
    ASSERT_EQ (rectangles.size(), 7u);
    EXPECT_EQ (rectangles[3].getWidth(), 22);
}

TEST_F (ContentTest, ARebuildWithinTheFirstHalfSecondCancelsTheFirstBuildAndKeepsItsPanels)
{
    // The fixture pumps no messages: the build that follows construction is still waiting.
    ASSERT_TRUE (content.isFirstBuildPending());

    load ("MOD:10 90 130");
    ASSERT_EQ (places(), (std::vector<int> { 0, 8, 12 }));

    // Safe pointers, not addresses: a replacement panel may be given a deleted one's address.
    std::vector<juce::Component::SafePointer<Mod_UnitPanelBase>> built;
    for (int i = 0; i < content.getNumPlaces(); ++i)
        built.emplace_back (content.getUnitAt (i));

    EXPECT_FALSE (content.isFirstBuildPending());

    // A build left waiting would replace every panel, and a press in progress on one with it;
    // let it fire to show that. Nothing waits here once the rebuild has cancelled it.
    if (content.isFirstBuildPending())
        MessagePump::runUntil ([this] { return ! content.isFirstBuildPending(); }, 3000);

    for (size_t i = 0; i < built.size(); ++i)
        EXPECT_EQ (built[i].getComponent(), content.getUnitAt (static_cast<int> (i))) << "place " << i;
}

TEST_F (ContentTest, AnInsertedUnitGoesBeforeTheSlotsPlaceAndTheChainFollowsTenMillisecondsLater)
{
    load ("MOD:10");

    // Left behind by a unit that was there before: the insert starts from the defaults.
    juce::ValueTree old ("M_A1_");
    old.setProperty ("M_A1_a0", false, nullptr);
    old.setProperty ("M_A1_z0", true, nullptr);
    processor.modmain.appendChild (old, nullptr);

    content.getInsertSlot (0)->insertUnit (1);
    EXPECT_EQ (places(), (std::vector<int> { 1, 0 }));
    EXPECT_EQ (chain(), "MOD:10");

    content.timerCallback (Mod_CenterContent::writeTimerId);
    EXPECT_EQ (chain(), "MOD:20 10");

    const auto tree = processor.modmain.getChildWithName ("M_A1_");
    EXPECT_TRUE (static_cast<bool> (tree["M_A1_a0"]));
    EXPECT_FALSE (static_cast<bool> (tree["M_A1_z0"]));

    // A unit already in the rack is not added again.
    content.getInsertSlot (2)->insertUnit (0);
    settle();
    EXPECT_EQ (places(), (std::vector<int> { 1, 0 }));
}

TEST_F (ContentTest, ADroppedUnitTakesTheTargetsPlace)
{
    struct Row
    {
        int dragged, target;
        const char* written;
    };

    const Row rows[] {
        { 0, 12, "MOD:90 130 10" },   // the first on the third goes last
        { 12, 0, "MOD:130 10 90" },   // the third on the first goes first
        { 8, 8, "MOD:10 90 130" },    // on itself: nothing moves
        { 1, 12, "MOD:10 90 130" },   // a unit no longer in the rack moves nothing
        { 12, 1, "MOD:10 90 130" },   // nor does a drop on one
    };

    for (const auto& row : rows)
    {
        load ("MOD:10 90 130");
        content.moveUnit (row.dragged, row.target);
        EXPECT_EQ (chain(), juce::String (row.written)) << row.dragged << " on " << row.target;
        expectRackAgrees (row.written);
    }
}

TEST_F (ContentTest, EveryRackEditIsOneUndoStepAndUndoRedoKeepPanelsStringAndRecordsTogether)
{
    struct Edit
    {
        const char* name;
        std::function<void (ContentTest&)> apply;
        const char* after;
    };

    const Edit edits[] {
        { "insert", [] (ContentTest& t) { t.content.getInsertSlot (1)->insertUnit (1); }, "MOD:10 20 90 130" },
        { "delete", [] (ContentTest& t) { t.content.removeUnit (8, true); }, "MOD:10 130" },
        { "delete all", [] (ContentTest& t) { t.content.removeAllUnits(); }, "" },
        { "drop", [] (ContentTest& t) { t.content.moveUnit (0, 12); }, "MOD:90 130 10" },
        // The same edits asked for by the unit panels, which reach the rack through its host.
        { "delete from the unit menu",
          [] (ContentTest& t) { t.content.findUnit (8)->handleUnitMenuResult (KwRackUnitPanelBase::deleteMenuId); },
          "MOD:10 130" },
        { "drop on a panel", [] (ContentTest& t) { t.content.findUnit (12)->itemDropped ({ "0_panel", nullptr, {} }); },
          "MOD:90 130 10" },
        { "minimize all", [] (ContentTest& t) { t.content.setAllMinimised (true); }, "MOD:11 91 131" },
        { "minimize click", [] (ContentTest& t)
          {
              // The press begins the step; the flag in the chain string follows 50 ms after the click.
              auto& button = t.content.findUnit (8)->minimiseButton;
              t.editor.mouseDown (makeLeftClick (button, { 2.0f, 2.0f }));
              button.triggerClick();
              MessagePump::runUntil ([&button] { return button.getToggleState(); }, 2000);
          },
          "MOD:10 91 130" },
    };

    const juce::String before ("MOD:10 90 130");

    for (const auto& edit : edits)
    {
        load (before);

        // A setting of the random unit, and a gesture before the edit that is a step of its own.
        auto rndTree = processor.modmain.getChildWithName ("M_B0_");
        rndTree.setProperty ("M_B0_m0", 1.0, nullptr);
        rndTree.setProperty ("M_B0_m0", 0.25, &undo);
        undo.beginNewTransaction();

        edit.apply (*this);
        settle();
        EXPECT_EQ (chain(), juce::String (edit.after)) << edit.name;
        expectRackAgrees (edit.name);

        undoRedo (false);
        EXPECT_EQ (chain(), before) << edit.name;
        EXPECT_EQ (places(), (std::vector<int> { 0, 8, 12 })) << edit.name;
        expectRackAgrees (edit.name);
        EXPECT_FLOAT_EQ (processor.modData.rndUnits[0].level.base, 0.25f) << edit.name;

        // Following the state wrote nothing: the redo is still there, and the setting made
        // before the edit is the one step left to undo.
        EXPECT_TRUE (undo.canRedo()) << edit.name;
        undoRedo (true);
        EXPECT_EQ (chain(), juce::String (edit.after)) << edit.name;
        expectRackAgrees (edit.name);

        undoRedo (false);
        undoRedo (false);
        EXPECT_FLOAT_EQ (processor.modData.rndUnits[0].level.base, 1.0f) << edit.name;
        EXPECT_FALSE (undo.canUndo()) << edit.name;
    }
}

TEST_F (ContentTest, UndoAndRedoOfAnInsertTakeTheUnitOutAndBack)
{
    load ("MOD:10");
    content.getInsertSlot (1)->insertUnit (8);
    settle();

    undoRedo (false);
    EXPECT_EQ (places(), (std::vector<int> { 0 }));

    undoRedo (true);
    EXPECT_EQ (places(), (std::vector<int> { 0, 8 }));
}

TEST_F (ContentTest, ADeletedUnitAddedAgainStartsFromItsDefaults)
{
    load ("MOD:90");
    processor.modmain.getChildWithName ("M_B0_").setProperty ("M_B0_m0", 0.25, &undo);
    ASSERT_FLOAT_EQ (processor.modData.rndUnits[0].level.base, 0.25f);

    content.removeUnit (8, true);
    settle();
    EXPECT_FALSE (processor.modmain.getChildWithName ("M_B0_").isValid());
    EXPECT_FLOAT_EQ (processor.modData.rndUnits[0].level.base, 1.0f);

    content.getInsertSlot (0)->insertUnit (8);
    settle();
    EXPECT_EQ (chain(), "MOD:90");
    EXPECT_FLOAT_EQ (processor.modData.rndUnits[0].level.base, 1.0f);
}

TEST_F (ContentTest, MinimizeAllAndDeleteAll)
{
    load ("MOD:10 90 130");

    content.setAllMinimised (true);
    EXPECT_EQ (chain(), "MOD:11 91 131");
    for (auto prefix : { "M_A0_", "M_B0_", "M_C0_" })
        EXPECT_TRUE (static_cast<bool> (processor.modmain.getChildWithName (prefix)[juce::Identifier (juce::String (prefix) + "z0")])) << prefix;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (content.getUnitAt (i)->getWidth(), 22);

    content.removeAllUnits();
    settle();
    EXPECT_EQ (chain(), "");
    EXPECT_EQ (content.getNumPlaces(), 0);
    EXPECT_EQ (content.getNumInsertSlots(), 1);
    for (auto prefix : { "M_A0_", "M_B0_", "M_C0_" })
        EXPECT_FALSE (processor.modmain.getChildWithName (prefix).isValid()) << prefix;
}

TEST_F (ContentTest, ARebuildRemovesStaleUnitTreesOnly)
{
    auto addChild = [this] (const char* type, const char* key, double value)
    {
        juce::ValueTree child (type);
        child.setProperty (key, value, nullptr);
        processor.modmain.appendChild (child, nullptr);
    };

    addChild ("M_A0_", "M_A0_o0", 0.5);
    addChild ("M_B2_", "M_B2_m0", 0.5);   // a unit that is not in the rack
    addChild ("M_H4_", "M_H4_e0", 0.75);  // macro 2 keeps its controls 5 to 8 here
    addChild ("editorvt", "x", 1.0);      // no unit tree

    load ("MOD:10 420");

    EXPECT_TRUE (processor.modmain.getChildWithName ("M_A0_").isValid());
    EXPECT_FALSE (processor.modmain.getChildWithName ("M_B2_").isValid());
    EXPECT_TRUE (processor.modmain.getChildWithName ("editorvt").isValid());
    EXPECT_DOUBLE_EQ (static_cast<double> (processor.modmain.getChildWithName ("M_H4_")["M_H4_e0"]), 0.75);

    // Rebuilding again keeps macro 2's settings too.
    content.rebuildFromState();
    EXPECT_DOUBLE_EQ (static_cast<double> (processor.modmain.getChildWithName ("M_H4_")["M_H4_e0"]), 0.75);
}

TEST_F (ContentTest, RackPowerDisablesUnitsAndHidesSlots)
{
    load ("MOD:10 90");

    rack.sidePanel.powerButton.setToggleState (false, juce::sendNotificationSync);
    rack.sidePanel.updateRackPower();
    EXPECT_FALSE (content.getUnitAt (0)->isEnabled());
    EXPECT_FALSE (content.getInsertSlot (0)->isVisible());
    EXPECT_FALSE (static_cast<bool> (processor.modmain["M_Z0_a0"]));

    rack.sidePanel.powerButton.setToggleState (true, juce::sendNotificationSync);
    rack.sidePanel.updateRackPower();
    EXPECT_TRUE (content.getUnitAt (1)->isEnabled());
    EXPECT_TRUE (content.getInsertSlot (2)->isVisible());
}

TEST_F (ContentTest, EachMousePressInTheEditorBeginsAnUndoStep)
{
    load ("MOD:10");
    auto tree = processor.modmain.getChildWithName ("M_A0_");

    editor.mouseDown (makeLeftClick (editor, { 10.0f, 10.0f }));
    tree.setProperty ("M_A0_o0", 0.5, &undo);
    tree.setProperty ("M_A0_o0", 0.6, &undo);
    editor.mouseDown (makeLeftClick (editor, { 10.0f, 10.0f }));
    tree.setProperty ("M_A0_o0", 0.7, &undo);

    undo.undo();
    EXPECT_DOUBLE_EQ (static_cast<double> (tree["M_A0_o0"]), 0.6);
    EXPECT_TRUE (undo.canUndo());
}

TEST_F (ContentTest, AStepWriteOrInitializeRightAfterAMinimizeClickLeavesTheClickOneWholeStep)
{
    const struct
    {
        const char* name;
        std::function<void (ContentTest&)> apply;
    } rows[] {
        { "step writer", [] (ContentTest& t) { t.panel.modRack.writeUnitSteps (0, 24); } }, // the unit holds cleared steps already
        { "initialize all", [] (ContentTest& t) { t.editor.menuItemChosen (KWCorvelAudioProcessorEditor::initialiseMenuId); } },
    };

    for (const auto& row : rows)
    {
        load ("MOD:10 250");
        auto& button = content.findUnit (0)->minimiseButton;
        editor.mouseDown (makeLeftClick (button, { 2.0f, 2.0f }));
        // The click as the button delivers it, without pumping: a slow machine could let the
        // 50 ms write fire before the check.
        button.setToggleState (true, juce::sendNotificationSync);
        ASSERT_TRUE (content.isTimerRunning (Mod_CenterContent::writeTimerId)) << row.name;

        // Called without a press of its own: the click's flag must not join this step.
        row.apply (*this);
        settle();

        undoRedo (false);
        EXPECT_EQ (chain(), "MOD:11 250") << row.name;
        ASSERT_NE (content.findUnit (0), nullptr) << row.name;
        EXPECT_TRUE (content.findUnit (0)->minimiseButton.getToggleState()) << row.name;

        undoRedo (false);
        EXPECT_EQ (chain(), "MOD:10 250") << row.name;
        EXPECT_FALSE (content.findUnit (0)->minimiseButton.getToggleState()) << row.name;
        EXPECT_FALSE (undo.canUndo()) << row.name;
    }
}

TEST_F (ContentTest, InitializeAllEmptiesTheRackAsPartOfItsOneStep)
{
    load ("MOD:10 90");

    editor.menuItemChosen (KWCorvelAudioProcessorEditor::initialiseMenuId);
    settle();
    EXPECT_EQ (chain(), "");
    EXPECT_EQ (content.getNumPlaces(), 0);
    EXPECT_FALSE (processor.modmain.getChildWithName ("M_A0_").isValid());

    undoRedo (false);
    EXPECT_EQ (chain(), "MOD:10 90");
    EXPECT_EQ (places(), (std::vector<int> { 0, 8 }));
    EXPECT_FALSE (undo.canUndo());
}
