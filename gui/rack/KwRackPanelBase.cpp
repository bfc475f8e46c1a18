/*
 * Holds what the racks share: the unit menu, the set-up and release of the scrolling view, the
 * layout, and the memory of the scroll position. That position is kept in the rack's tree as a
 * fraction of the row's width, so it still fits when the row is resized. layoutRack sizes the row
 * and then restores the position from the tree, while pollViewFactor sends changes the other way.
 * setUpRackView and releaseRackView form a pair around the life of the view.
 */
#include "gui/rack/KwRackPanelBase.h"

#include "gui/controls/KwEditorContext.h"

#include <cmath>

void KwRackPanelBase::showRackUnitMenu (juce::Component* target)
{
    juce::PopupMenu::Options options;
    if (target == nullptr || ! makeRackMenuOptions (*target, options))
        return;

    auto menu = createRackUnitMenu();
    menu.showMenuAsync (options);
}

juce::PopupMenu KwRackPanelBase::createRackUnitMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&rackMenuLook.get());
    menu.addItem (1000, "Save");
    menu.addItem (1001, "Save as");
    menu.addSeparator();
    menu.addItem (1002, "Open Preset Folder");
    menu.addItem (1003, "Set Preset Folder");
    menu.addSeparator();
    menu.addItem (1004, "Initialize");
    menu.addSeparator();
    menu.addItem (1005, "Delete This Module");
    return menu;
}

// Fills the options only when it returns true; a target outside an editor, or a background without
// size, leaves them as they were. A background of 1000 x 600 gives a minimum width of 60 and items
// 19 pixels high.
bool KwRackPanelBase::makeRackMenuOptions (juce::Component& target, juce::PopupMenu::Options& options)
{
    auto* context = target.findParentComponentOfClass<KwEditorContext>();
    if (context == nullptr)
        return false;

    auto& background = context->getBackground();
    const int w = background.getWidth();
    const int h = background.getHeight();
    if (w <= 0 || h <= 0)
        return false;

    options = juce::PopupMenu::Options()
                  .withMinimumWidth (static_cast<int> (static_cast<float> (w) * 0.06f))
                  .withStandardItemHeight (static_cast<int> (static_cast<float> (h) * 0.033f))
                  .withMaximumNumColumns (16)
                  .withTargetComponent (&target)
                  .withTargetScreenArea (target.getScreenBounds())
                  .withParentComponent (&background);
    return true;
}

void KwRackPanelBase::setUpRackView (MyViewport& viewport, juce::Component& row, juce::ScrollBar::Listener& listener,
                                     juce::LookAndFeel& barLook)
{
    addAndMakeVisible (viewport);
    // The false keeps ownership with the caller, so the viewport will not delete the row.
    viewport.setViewedComponent (&row, false);

    // The row is never taller than the view: only the horizontal bar, always shown.
    viewport.setScrollBarsShown (false, true);
    auto& bar = viewport.getHorizontalScrollBar();
    bar.setAutoHide (false);
    bar.addListener (&listener);
    bar.setLookAndFeel (&barLook);
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffaaaaaa));
    bar.setColour (juce::ScrollBar::backgroundColourId, palette->colours[1].brighter (0.12f));
    bar.addMouseListener (this, false);

    // Dragging inside the rack moves units, not the view.
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);
}

// Undoes setUpRackView and has to run while the listener, the bar's look and the row still exist,
// since the viewport and its bar hold plain pointers to them.
void KwRackPanelBase::releaseRackView (MyViewport& viewport, juce::ScrollBar::Listener& listener)
{
    auto& bar = viewport.getHorizontalScrollBar();
    bar.removeMouseListener (this);
    bar.removeListener (&listener);
    bar.setLookAndFeel (nullptr);
    viewport.setViewedComponent (nullptr, false);
}

void KwRackPanelBase::layoutRack (float sideShare, juce::Component& sidePanel, MyViewport& viewport,
                                  juce::Component& row, const std::function<int (juce::Rectangle<int>)>& layoutRow,
                                  const juce::ValueTree& rackTree)
{
    const int W = getWidth();
    const int H = getHeight();

    // A one pixel border on each side; a panel narrower or lower than 3 pixels gets an empty inner
    // area instead of a negative one.
    innerArea = { 1, 1, W < 3 ? 0 : W - 2, H < 3 ? 0 : H - 2 };
    const int innerWidth = innerArea.getWidth();
    const int innerHeight = innerArea.getHeight();

    const int side = juce::jmin (innerWidth, static_cast<int> (sideShare * static_cast<float> (innerWidth)));
    sidePanel.setBounds (1, 1, side, innerHeight);

    const auto viewArea = juce::Rectangle<int> (side + 1, 1, innerWidth - side, innerHeight);
    const int thickness = juce::jmax (2, static_cast<int> (0.045f * static_cast<float> (innerHeight)));

    // The callback places the units and returns the width they need. It is given the height
    // without the scroll bar in both cases, so the units keep their height whether or not the row
    // overflows.
    const int needed = layoutRow ({ side + 1, 1, innerWidth - side, juce::jmax (0, innerHeight - thickness) });

    viewport.setBounds (viewArea);
    viewport.setScrollBarThickness (thickness);

    // With a panel of 1002 x 502 and a side share of 0.25 the view is 750 wide and the bar 22
    // thick. Units needing 900 give a row of 900 x 478 that scrolls; units needing 600 give a row
    // of 750 x 500 that fills the view.
    if (viewArea.getWidth() < juce::jmax (0, needed))
        row.setSize (juce::jmax (0, needed), innerHeight - juce::jmin (innerHeight, thickness));
    else
        row.setSize (viewArea.getWidth(), innerHeight);

    // Comes last because the stored fraction is multiplied by the row's new width.
    restoreViewFactor (rackTree, viewport, row);
}

// A view position of 300 in a row of 1200 is stored as 0.25, which restores to 400 once the row is
// 1600 wide. An invalid tree or a row without width stores nothing, which also avoids dividing by
// zero.
void KwRackPanelBase::storeViewFactor (juce::ValueTree rackTree, const MyViewport& viewport, const juce::Component& row)
{
    if (! rackTree.isValid() || row.getWidth() <= 0)
        return;

    // A view position is no edit: it stays out of the undo history.
    rackTree.setProperty (viewPositionKey, static_cast<double> (viewport.getViewPositionX()) / row.getWidth(), nullptr);
}

void KwRackPanelBase::restoreViewFactor (const juce::ValueTree& rackTree, MyViewport& viewport, const juce::Component& row)
{
    if (row.getWidth() <= 0)
        return;

    // The factor comes with a state or preset file: a value beyond the row's ends reads as the
    // nearest end, and one that is no number as the start, before it is made a pixel position.
    const double stored = rackTree.getProperty (viewPositionKey);
    const double factor = std::isnan (stored) ? 0.0 : juce::jlimit (0.0, 1.0, stored);
    viewport.setViewPosition (static_cast<int> (row.getWidth() * factor), 0);
}

void KwRackPanelBase::pollViewFactor (const juce::ValueTree& rackTree, const MyViewport& viewport,
                                      const juce::Component& row)
{
    if (row.getWidth() <= 0)
        return;

    const double position = static_cast<double> (viewport.getViewPositionX()) / row.getWidth();
    // A tree without the property reads as 0, so an unscrolled rack causes no write. The
    // comparison is exact, so any other difference is stored.
    if (position != static_cast<double> (rackTree.getProperty (viewPositionKey)))
        storeViewPosition();
}

// Scrolls only as far as needed and leaves two insert slot widths beside the unit. With slots of
// 10 and the view at 400, a unit starting at 250 moves the view to 230. If the view is 500 wide, a
// unit ending at 1000 moves it to 520.
void KwRackPanelBase::scrollToShow (MyViewport& viewport, const juce::Component& row, const juce::Component* unit,
                                    int insertSlotWidth)
{
    if (unit == nullptr)
        return;

    const int x = unit->getX();
    const int r = unit->getRight();
    // A unit at x = 0 or further left, such as one that has not been laid out yet, gives no
    // position to scroll to.
    if (x <= 0 || r <= 0)
        return;

    const int v = viewport.getViewPositionX();
    const int a = insertSlotWidth;
    int position = 0;

    if (x < v)
        position = x - 2 * a;
    else if (v + viewport.getViewWidth() >= r || row.getWidth() < 1)
        return;
    else
        position = 2 * a + r - static_cast<int> (viewport.getHorizontalScrollBar().getCurrentRangeSize());

    viewport.setViewPosition (juce::jmax (0, position), 0);
}
