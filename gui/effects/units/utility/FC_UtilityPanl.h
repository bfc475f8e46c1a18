#pragma once

#include "gui/effects/parts/FX_KnobColumnPanel.h"

/** The utility unit: Gain, Pan and stereo Width. Unlike the other panels it takes its power
    state 100 ms after it is built, whenever it is attached. */
class FC_UtilityPanl : public FX_KnobColumnPanel
{
public:
    FC_UtilityPanl (int effectType, FxDataHandler* engineData);

    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;
    void updatePowerState() override;

protected:
    /** Three cells of about a third of the column each, close together, centred. */
    std::vector<Cell> layoutCells (int top, int height) const override;

private:
    bool powerStateTaken = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FC_UtilityPanl)
};
