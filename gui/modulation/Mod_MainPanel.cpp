#include "gui/modulation/Mod_MainPanel.h"

#include "gui/modulation/Mod_UnitPanelBase.h"

namespace
{
constexpr int viewPositionTimerId = 0;
} // namespace

Mod_MainPanel::Mod_MainPanel (juce::ValueTree tree, ModDataHandler* data, StateBinder* stateBinder)
    : binder (stateBinder),
      content (this, tree, data, stateBinder),
      rackTree (tree)
{
    addAndMakeVisible (sidePanel);
    sidePanel.bindPowerToState (rackTree, binder, "M_Z0_a0");

    setUpRackView (viewport, content, *this, scrollbarLook.get());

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
