#include "gui/rack/AddComp.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"

namespace
{
using EffectRackTest = FxRackFixture;

/** Per place, the type it stands for (-1: a code naming no type). */
std::vector<int> typesOf (const FX_CenterContent& content)
{
    std::vector<int> types;
    for (int i = 0; i < content.getNumPlaces(); ++i)
        types.push_back (content.getTypeAt (i));
    return types;
}
} // namespace

TEST_F (EffectRackTest, ChainStringsRebuildTheRowAndWriteBack)
{
    struct Row
    {
        const char* chain;
        std::vector<int> types; // per place
        const char* written;
    };

    const Row rows[] {
        { "", { 0 }, "FX:10" },
        { "FX:", { 0 }, "FX:10" },
        { "FX:10", { 0 }, "FX:10" },
        { "FX:11", { 0 }, "FX:11" },                    // the main filter minimised
        { "FX:330", { 0, 32 }, "FX:10 330" },           // the main filter goes in front when missing
        { "FX:330 10", { 32, 0 }, "FX:330 10" },        // and stays where it is when present
        { "XY:320", { 0, 31 }, "FX:10 320" },           // the first three characters are not read
        { "FX:10 330 330 331", { 0, 32 }, "FX:10 330" }, // a repeated code is dropped with its flag
        { "FX:10 380", { 0, 37 }, "FX:10 380" },        // a type without a panel keeps its token
        { "FX:10 420 -5", { 0, -1, -1 }, "FX:10  " },   // codes naming no type are dropped
        { "FX:10  330", { 0, -1, 32 }, "FX:10  330" },  // an empty token stays an empty token
    };

    for (const auto& row : rows)
    {
        load (row.chain);

        EXPECT_EQ (typesOf (content()), row.types) << row.chain;
        EXPECT_EQ (content().getNumInsertSlots(), static_cast<int> (row.types.size()) + 1) << row.chain;
        EXPECT_EQ (chain(), juce::String (row.written)) << row.chain;
        EXPECT_FALSE (undoManager.canUndo()) << row.chain;
    }
}

TEST_F (EffectRackTest, EmptyPlacesTakeTheMinimisedWidthBesideTheirSlots)
{
    // The scope has no panel outside an editor: its place is empty beside the main filter's panel.
    load ("FX:10 380");
    ASSERT_EQ (content().getUnitAt (1), nullptr);

    // 941 x 181 rack: inner 939 x 179, side strip int(0.025 x 939) = 23, row 916 wide, 171 high.
    EXPECT_EQ (rack().sidePanel.getBounds(), juce::Rectangle<int> (1, 1, 23, 179));
    EXPECT_EQ (rack().viewport.getBounds(), juce::Rectangle<int> (24, 1, 916, 179));

    const auto& rectangles = content().getLayoutRectangles();
    ASSERT_EQ (rectangles.size(), 5u);

    const int m = static_cast<int> (0.03f * 171.0f);
    const int slot = static_cast<int> (0.0086022f * 916.0f);
    const int empty = static_cast<int> (171.0f * 0.132f);

    EXPECT_EQ (rectangles[0], juce::Rectangle<int> (m, m, slot, 171 - 2 * m));
    EXPECT_EQ (rectangles[1], content().getUnitAt (0)->getBounds());
    EXPECT_EQ (rectangles[3].getWidth(), empty);
    EXPECT_EQ (content().insertSlotWidth, slot);
    EXPECT_EQ (content().getInsertSlot (2)->getBounds(), rectangles[4]);
}

TEST_F (EffectRackTest, RebuildRemovesEffectTreesOfTypesOutsideTheRack)
{
    // The reverb left the chain; the scope is in it without a panel (no editor above the rack);
    // the other child is no unit tree at all.
    for (const char* name : { "F_H0_", "F_I3_", "scratch" })
        fxTree.appendChild (juce::ValueTree (name), nullptr);

    load ("FX:10 380");
    ASSERT_EQ (content().getUnitAt (1), nullptr);

    EXPECT_FALSE (fxTree.getChildWithName ("F_H0_").isValid());
    EXPECT_TRUE (fxTree.getChildWithName ("F_I3_").isValid());
    EXPECT_TRUE (fxTree.getChildWithName ("scratch").isValid());
}

TEST_F (EffectRackTest, RackMenuActsOnTheEffectRow)
{
    load ("FX:10 330");

    rack().sidePanel.handleRackMenuResult (1000);
    EXPECT_EQ (chain(), "FX:11 331");

    rack().sidePanel.handleRackMenuResult (1001);
    EXPECT_EQ (chain(), "FX:10 330");

    rack().sidePanel.handleRackMenuResult (1002);
    EXPECT_EQ (chain(), "FX:10");
    EXPECT_EQ (typesOf (content()), std::vector<int> { 0 });
}

TEST_F (EffectRackTest, InsertSlotAddsATypeOnceAndWritesAtOnce)
{
    load ("FX:10");

    content().getInsertSlot (0)->insertUnit (32);
    EXPECT_EQ (typesOf (content()), (std::vector<int> { 32, 0 }));
    EXPECT_EQ (chain(), "FX:330 10");

    // A type already in the rack is not added again.
    content().getInsertSlot (2)->insertUnit (32);
    EXPECT_EQ (typesOf (content()), (std::vector<int> { 32, 0 }));
    EXPECT_EQ (content().getNumInsertSlots(), 3);
}

TEST_F (EffectRackTest, ConstructionRebuildsHalfASecondLaterAndBindsThePower)
{
    EXPECT_TRUE (content().isFirstBuildPending());
    EXPECT_EQ (content().getNumPlaces(), 0);
    EXPECT_TRUE (static_cast<bool> (fxTree["F_Z0_a0"]));

    fxTree.setProperty ("F_Z0_b0", "FX:410", nullptr);
    ASSERT_TRUE (MessagePump::runUntil ([this] { return ! content().isFirstBuildPending(); }, 5000));
    EXPECT_EQ (typesOf (content()), (std::vector<int> { 0, 40 }));
    EXPECT_EQ (chain(), "FX:10 410");
}

TEST_F (EffectRackTest, PanelsMinimiseDropAndDeleteThemselvesThroughTheRow)
{
    load ("FX:10 330 411");
    ASSERT_EQ (panels(), (std::vector<int> { 0, 32, 40 }));

    auto* reverb = content().findUnit (32);
    auto* repeat = content().findUnit (40);
    const int minimisedWidth = static_cast<int> (171.0f * content().minimisedWidthFactor);
    EXPECT_TRUE (repeat->minimiseButton.getToggleState());
    EXPECT_EQ (repeat->getWidth(), minimisedWidth);

    // A minimise click lays the rack out at once; the flag reaches the chain with the write timer.
    repeat->minimiseButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_GT (repeat->getWidth(), minimisedWidth);
    EXPECT_EQ (chain(), "FX:10 330 411");
    settle();
    EXPECT_EQ (chain(), "FX:10 330 410");

    // Dropped on the reverb, the repeat takes its place.
    reverb->itemDropped ({ "40_panel", nullptr, {} });
    EXPECT_EQ (panels(), (std::vector<int> { 0, 40, 32 }));
    EXPECT_EQ (chain(), "FX:10 410 330");

    // "Delete This Module": the unit leaves at its defaults, with its tree, and no undo step.
    auto repeatTree = fxTree.getChildWithName ("F_J2_");
    repeatTree.setProperty ("F_J2_a0", false, nullptr);
    repeatTree.setProperty ("F_J2_0", 3, nullptr);
    undoManager.clearUndoHistory();

    repeat->handleUnitMenuResult (KwRackUnitPanelBase::deleteMenuId);
    EXPECT_EQ (chain(), "FX:10 330");
    EXPECT_FALSE (repeatTree.getParent().isValid());
    EXPECT_TRUE (static_cast<bool> (repeatTree["F_J2_a0"]));
    EXPECT_EQ (static_cast<int> (repeatTree["F_J2_0"]), 0);

    // Removing the last unit leaves the main filter's place and writes it alone.
    reverb->handleUnitMenuResult (KwRackUnitPanelBase::deleteMenuId);
    EXPECT_EQ (chain(), "FX:10");
    EXPECT_EQ (typesOf (content()), std::vector<int> { 0 });
    EXPECT_EQ (content().getNumInsertSlots(), 2);
    EXPECT_FALSE (undoManager.canUndo());
}
