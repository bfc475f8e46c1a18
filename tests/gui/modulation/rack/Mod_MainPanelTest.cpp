/*
 * Checks the rack's geometry, its horizontal scrolling and its menu through the objects of the
 * shared fixture. Most tests build a row by loading a chain string, then call the handler a user
 * action or timer would reach, and read back panel bounds, the view position or the chain string.
 * The stored view position is a fraction of the row's width, so the scrolling tests force that
 * width to 2000 to get exact pixel results.
 */
#include "tests/gui/modulation/ModRackFixture.h"
#include "tests/support/MouseEvents.h"

#include <limits>

namespace
{
using RackPanelTest = ModRackFixture;

// Both axes turn, so a horizontal scrollbar has a delta to act on whichever axis it reads.
juce::MouseWheelDetails wheelTurn()
{
    juce::MouseWheelDetails wheel {};
    wheel.deltaX = -0.5f;
    wheel.deltaY = -0.5f;
    return wheel;
}
} // namespace

TEST_F (RackPanelTest, GeometryAtTheBaseSize)
{
    // The last digit of a token is the minimise flag and the digits before it are the unit index
    // plus one: 10 is unit 0 open, 91 is unit 8 minimised.
    load ("MOD:10 91");
    ASSERT_EQ (rack.getBounds(), juce::Rectangle<int> (7, 367, 941, 181));

    struct Case
    {
        juce::Rectangle<int> actual, expected;
        const char* what;
    };

    auto& side = rack.sidePanel;
    const auto& rectangles = content.getLayoutRectangles();
    ASSERT_EQ (rectangles.size(), 5u);

    // Items in the row are 5 pixels apart: the first slot ends at 5 + 9 = 14, the LFO starts at 19
    // and ends at 147, and the next slot starts at 152. The height of 161 is the view's 179 less
    // the 8 pixel scrollbar and 5 pixels above and below.
    const Case cases[] {
        { side.getBounds(), { 1, 1, 28, 179 }, "side strip" },
        { rack.viewport.getBounds(), { 29, 1, 911, 179 }, "view" },
        { side.powerButton.getBounds(), { 2, 7, 19, 19 }, "power" },
        { side.menuButton.getBounds(), { 2, 152, 19, 19 }, "menu" },
        { side.caption.getBounds(), { 2, 27, 19, 124 }, "caption" },
        { rectangles[0], { 5, 5, 9, 161 }, "first slot" },
        { rectangles[1], { 19, 5, 128, 161 }, "LFO" },
        { rectangles[2], { 152, 5, 9, 161 }, "second slot" },
        { rectangles[3], { 166, 5, 22, 161 }, "minimised unit" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.actual, c.expected) << c.what;

    EXPECT_EQ (rack.viewport.getScrollBarThickness(), 8);
    EXPECT_EQ (content.insertSlotWidth, 9);
    // Slots and units alternate, starting with a slot, so unit i has rectangle 2i + 1 and slot i
    // has rectangle 2i.
    EXPECT_EQ (content.getUnitAt (0)->getBounds(), rectangles[1]);
    EXPECT_EQ (content.getInsertSlot (2)->getBounds(), rectangles[4]);

    // Too small to hold anything: an empty inner area and no side strip.
    rack.setSize (2, 181);
    EXPECT_EQ (rack.getInnerArea().getWidth(), 0);
    EXPECT_EQ (side.getWidth(), 0);
}

TEST_F (RackPanelTest, TheViewPositionIsAFractionOfTheRowWidth)
{
    load ("MOD:10 20 30 40 50 60 70 80 90 100 110 120 130");
    ASSERT_GT (content.getWidth(), 2 * rack.viewport.getViewWidth());

    processor.modmain.setProperty (Mod_MainPanel::viewPositionKey, 0.5, nullptr);
    // The view is at most 911 wide, so the furthest position is at least 1089 and half of 2000 is
    // reached without being limited.
    content.setSize (2000, content.getHeight());
    rack.restoreViewPosition();
    EXPECT_EQ (rack.viewport.getViewPositionX(), 1000);

    // Scrolled by the bar: written back once the poll sees it, outside the undo history.
    rack.viewport.setViewPosition (400, 0);
    rack.timerCallback (0);
    // 400 / 2000 = 0.2.
    EXPECT_DOUBLE_EQ (static_cast<double> (processor.modmain[Mod_MainPanel::viewPositionKey]), 0.2);
    EXPECT_FALSE (undo.canUndo());
}

TEST_F (RackPanelTest, AStoredViewPositionBeyondTheRowOrNoNumberStaysInsideTheRow)
{
    load ("MOD:10 20 30 40 50 60 70 80 90 100 110 120 130");
    content.setSize (2000, content.getHeight());
    const int end = 2000 - rack.viewport.getViewWidth();

    // A file may hold any text here; far beyond the row used to land the view at its start.
    const struct
    {
        juce::var stored;
        int expected;
    } rows[] { { "1e300", end },       { 1.0e300, end },    { 7.5, end }, { "-1e300", 0 },
               { -3.0, 0 },            { "nan", 0 },        { std::numeric_limits<double>::quiet_NaN(), 0 },
               { std::numeric_limits<double>::infinity(), end }, { "0.25", 500 } };

    for (const auto& row : rows)
    {
        // No row expects 100, so a restore that leaves the view where it was fails in each case.
        rack.viewport.setViewPosition (100, 0);
        processor.modmain.setProperty (Mod_MainPanel::viewPositionKey, row.stored, nullptr);
        rack.restoreViewPosition();
        EXPECT_EQ (rack.viewport.getViewPositionX(), row.expected) << row.stored.toString();
    }
}

TEST_F (RackPanelTest, TheWheelScrollsOverTheScrollbarOnly)
{
    load ("MOD:10 20 30 40 50 60 70 80 90 100 110 120 130");
    rack.viewport.setViewPosition (300, 0);

    auto* unit = content.getUnitAt (3);
    unit->mouseWheelMove (makeLeftClick (*unit, { 40.0f, 40.0f }), wheelTurn());
    EXPECT_EQ (rack.viewport.getViewPositionX(), 300);

    auto& bar = rack.viewport.getHorizontalScrollBar();
    bar.mouseWheelMove (makeLeftClick (bar, { 40.0f, 4.0f }), wheelTurn());
    // A scrollbar tells its listeners of a move asynchronously; this delivers the pending update
    // without a message loop.
    bar.handleUpdateNowIfNeeded();
    EXPECT_NE (rack.viewport.getViewPositionX(), 300);
}

TEST_F (RackPanelTest, ScrollToUnitBringsAnInsertedUnitIntoView)
{
    load ("MOD:10 20 30 40 50 60 70 80 90 100");
    rack.viewport.setViewPosition (0, 0);

    // Random 3 after the last unit: out of view until the insert scrolls to it.
    content.getInsertSlot (10)->insertUnit (10);
    // The panel appears at once but the chain string is written by a later timer, so this must
    // come before the check of the string.
    settle();
    EXPECT_EQ (chain(), "MOD:10 20 30 40 50 60 70 80 90 100 110");

    auto* unit = content.findUnit (10);
    ASSERT_NE (unit, nullptr);
    const int viewX = rack.viewport.getViewPositionX();
    EXPECT_GT (viewX, 0);
    EXPECT_GE (unit->getX(), viewX);
    EXPECT_LE (unit->getRight(), viewX + rack.viewport.getViewWidth());
}

TEST_F (RackPanelTest, RackMenuItems)
{
    const auto menu = rack.sidePanel.createRackMenu();
    juce::PopupMenu::MenuItemIterator items (menu);
    std::vector<std::pair<int, juce::String>> found;
    while (items.next())
        if (! items.getItem().isSeparator)
            found.emplace_back (items.getItem().itemID, items.getItem().text);

    EXPECT_EQ (found, (std::vector<std::pair<int, juce::String>> {
                          { 1000, "Minimize All" }, { 1001, "Unminimize All" }, { 1002, "Delete All" } }));

    load ("MOD:10 90");
    rack.sidePanel.handleRackMenuResult (1000);
    EXPECT_EQ (chain(), "MOD:11 91");
    rack.sidePanel.handleRackMenuResult (1001);
    EXPECT_EQ (chain(), "MOD:10 90");
    // A popup menu closed without a choice returns 0, which must leave the rack alone.
    rack.sidePanel.handleRackMenuResult (0);
    EXPECT_EQ (chain(), "MOD:10 90");
    rack.sidePanel.handleRackMenuResult (1002);
    EXPECT_EQ (chain(), "");
}
