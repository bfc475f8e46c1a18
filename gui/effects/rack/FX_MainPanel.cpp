/*
 * Joins the side strip and the scrolling row into one rack and passes requests from inside it on
 * to the row. Calls run both ways: the row asks this panel to store the view position and lay out
 * again, and resized then asks the row for its width through layoutUnits. The scroll position
 * lives in the rack tree, written on request and followed by a timer.
 */
#include "gui/effects/rack/FX_MainPanel.h"

#include "gui/effects/parts/FX_UnitPanelBase.h"

namespace
{
constexpr int viewPositionTimerId = 0;
} // namespace

FX_MainPanel::FX_MainPanel (juce::ValueTree tree, FxDataHandler* data, StateBinder* stateBinder)
    : binder (stateBinder),
      content (this, tree, data, stateBinder),
      rackTree (tree)
{
    addAndMakeVisible (sidePanel);
    sidePanel.bindPowerToState (rackTree, binder, "F_Z0_a0");

    setUpRackView (viewport, content, *this, scrollbarLook.get());

    // Polling starts two seconds after construction and then runs once a second. The
    // scrollBarMoved override is empty, so scrolling by hand reaches the tree through this poll or
    // a later storeViewPosition.
    viewPollStart.start (2000, [this] { startTimer (viewPositionTimerId, 1000); });
}

FX_MainPanel::~FX_MainPanel()
{
    // Stopped first, so that no tick polls the view once it is being released.
    stopTimer (viewPositionTimerId);
    releaseRackView (viewport, *this);
}

void FX_MainPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[1]);
}

void FX_MainPanel::resized()
{
    // The side strip is narrower than the modulation rack's.
    layoutRack (
        0.025f, sidePanel, viewport, content, [this] (juce::Rectangle<int> area) { return content.layoutUnits (area); },
        rackTree);
}

void FX_MainPanel::timerCallback (int timerId)
{
    if (timerId == viewPositionTimerId)
        pollViewFactor (rackTree, viewport, content);
}

void FX_MainPanel::storeViewPosition()
{
    storeViewFactor (rackTree, viewport, content);
}

void FX_MainPanel::restoreViewPosition()
{
    restoreViewFactor (rackTree, viewport, content);
}

void FX_MainPanel::scrollToUnit (int type)
{
    // findUnit returns nullptr for a type that has no panel in the row, including one whose place
    // is empty.
    scrollToShow (viewport, content, content.findUnit (type), content.insertSlotWidth);
}

void FX_MainPanel::moveUnit (int draggedType, int targetType)
{
    content.moveUnit (draggedType, targetType);
}

void FX_MainPanel::removeUnit (int type)
{
    content.removeUnit (type);
}

void FX_MainPanel::layOutRack()
{
    resized();
}

void FX_MainPanel::storeRackStringSoon (int milliseconds)
{
    content.storeRackStringSoon (milliseconds);
}

void FX_MainPanel::insertUnitFromSlot (int type, int slotIndex)
{
    content.insertUnitFromSlot (type, slotIndex);
}

void FX_MainPanel::applyRackPower()
{
    content.applyRackPower();
}

void FX_MainPanel::setAllMinimised (bool minimised)
{
    content.setAllMinimised (minimised);
}

void FX_MainPanel::removeAllUnits()
{
    content.removeAllUnits();
}
