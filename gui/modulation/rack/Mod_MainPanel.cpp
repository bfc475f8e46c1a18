/*
 * Joins the side strip and the scrolling row into one panel and serves as the host for the widgets
 * inside it. Unit requests pass straight to content, which does the editing, while this class
 * looks after layout and scroll position. The layout asks content for the width its row needs, and
 * a timer polls the view once it has been up for a while.
 */
#include "gui/modulation/rack/Mod_MainPanel.h"

#include "gui/modulation/parts/Mod_UnitPanelBase.h"

namespace
{
constexpr int viewPositionTimerId = 0;
} // namespace

// Members are built in declaration order, so content gets the tree parameter instead of rackTree,
// and its constructor must not reach back through this for sidePanel or rackTree, which do not
// exist yet.
Mod_MainPanel::Mod_MainPanel (juce::ValueTree tree, ModDataHandler* data, StateBinder* stateBinder)
    : binder (stateBinder),
      content (this, tree, data, stateBinder),
      rackTree (tree)
{
    addAndMakeVisible (sidePanel);
    sidePanel.bindPowerToState (rackTree, binder, "M_Z0_a0");

    setUpRackView (viewport, content, *this, scrollbarLook.get());

    // The first poll comes about three seconds after construction: 2000 ms of delay, then the
    // first 1000 ms interval.
    viewPollStart.start (2000, [this] { startTimer (viewPositionTimerId, 1000); });
}

Mod_MainPanel::~Mod_MainPanel()
{
    stopTimer (viewPositionTimerId);
    releaseRackView (viewport, *this);
}

void Mod_MainPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[1]);
}

void Mod_MainPanel::resized()
{
    layoutRack (
        0.03f, sidePanel, viewport, content, [this] (juce::Rectangle<int> area) { return content.layoutUnits (area); },
        rackTree);
}

void Mod_MainPanel::timerCallback (int timerId)
{
    if (timerId == viewPositionTimerId)
        pollViewFactor (rackTree, viewport, content);
}

void Mod_MainPanel::storeViewPosition()
{
    storeViewFactor (rackTree, viewport, content);
}

void Mod_MainPanel::restoreViewPosition()
{
    restoreViewFactor (rackTree, viewport, content);
}

void Mod_MainPanel::scrollToUnit (int unitIndex)
{
    scrollToShow (viewport, content, content.findUnit (unitIndex), content.insertSlotWidth);
}

void Mod_MainPanel::moveUnit (int draggedUnitIndex, int targetUnitIndex)
{
    content.moveUnit (draggedUnitIndex, targetUnitIndex);
}

void Mod_MainPanel::removeUnit (int unitIndex)
{
    content.removeUnit (unitIndex, true);
}

void Mod_MainPanel::layOutRack()
{
    // Called directly because JUCE sends resized only when the size changes, while a rack edit can
    // change the row's width at the same panel size.
    resized();
}

void Mod_MainPanel::storeRackStringSoon (int milliseconds)
{
    content.storeRackStringSoon (milliseconds);
}

void Mod_MainPanel::insertUnitFromSlot (int unitIndex, int slotIndex)
{
    content.insertUnitFromSlot (unitIndex, slotIndex);
}

std::optional<std::array<bool, 56>> Mod_MainPanel::getAddMenuUnits() const
{
    // The optional always holds a value here.
    return content.getAvailableUnits();
}

void Mod_MainPanel::applyRackPower()
{
    content.applyRackPower();
}

void Mod_MainPanel::setAllMinimised (bool minimised)
{
    content.setAllMinimised (minimised);
}

void Mod_MainPanel::removeAllUnits()
{
    content.removeAllUnits();
}

void Mod_MainPanel::writeUnitSteps (int mode, int unitIndex)
{
    content.writeUnitSteps (mode, unitIndex);
}

void Mod_MainPanel::applyPresetToUnit (int unitIndex, juce::ValueTree preset)
{
    content.applyPresetToUnit (unitIndex, preset);
}
