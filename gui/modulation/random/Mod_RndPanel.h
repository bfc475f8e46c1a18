#pragma once

#include "gui/modulation/random/Mod_SahNumboxPanel.h"
#include "gui/modulation/parts/Mod_UnitPanelBase.h"
#include "gui/controls/RateCtrlPanel.h"
#include "gui/modulation/random/SahCtrlButtonPanel.h"
#include "gui/modulation/random/SahDispPanel.h"

/** The panel of one of the four random units (unit indexes 8..11): the output trace, "Bi" and
    "Lin", the rate section and the "Smooth" and "Output" knobs. */
class Mod_RndPanel : public Mod_UnitPanelBase
{
public:
    Mod_RndPanel (int unitIndex, ModDataHandler* engineData);
    ~Mod_RndPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    SahDispPanel display;
    SahCtrlButtonPanel switchRow;
    RateCtrlPanel rateControl;
    Mod_SahNumboxPanel knobRow;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_RndPanel)
};
