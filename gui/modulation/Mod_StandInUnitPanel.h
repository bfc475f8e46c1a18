#pragma once

#include "gui/modulation/Mod_UnitPanelBase.h"

/** The panel of a modulation unit whose kind has no panel of its own yet: the kind's title,
    colour, width and preset extension over an empty body. It keeps the unit's tree, its Power
    and Minimize keys and its lane key, so the unit can be added, moved, minimised, switched,
    initialised, deleted and saved like any other. */
class Mod_StandInUnitPanel : public Mod_UnitPanelBase
{
public:
    Mod_StandInUnitPanel (int unitIndex, ModDataHandler* engineData);
    ~Mod_StandInUnitPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;
    void resetToDefaults() override;
    void updatePowerState() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_StandInUnitPanel)
};
