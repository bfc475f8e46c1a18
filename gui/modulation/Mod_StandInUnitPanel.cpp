#include "gui/modulation/Mod_StandInUnitPanel.h"

#include "core/StateBinder.h"

Mod_StandInUnitPanel::Mod_StandInUnitPanel (int unitIndex, ModDataHandler* data)
    : Mod_UnitPanelBase (unitIndex, data)
{
    applyKindIdentity();
}

Mod_StandInUnitPanel::~Mod_StandInUnitPanel() = default;

void Mod_StandInUnitPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[1]);
}

void Mod_StandInUnitPanel::resized()
{
    layoutTitleBar();
}

void Mod_StandInUnitPanel::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    // The handle stays unnamed: a kind without its own panel offers no source yet.
    if (beginAttach (rackTree, binder, {}, nullptr))
        finishAttach (rackTree, binder);
}

void Mod_StandInUnitPanel::resetToDefaults()
{
    resetCommonKeys (false);
}

void Mod_StandInUnitPanel::updatePowerState()
{
    const bool on = powerButton.getToggleState();
    dragHandle.setEnabled (on);
    ctrlSeqTarget.setEnabled (on);
}
