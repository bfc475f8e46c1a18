#pragma once

#include "gui/effects/units/delay/FX_DelayPanelBase.h"
#include "gui/controls/FxFilterDispOwner.h"
#include "gui/effects/parts/FxFilterDispPanel.h"

/** The filter delay unit: the shared delay controls with a band filter to their right, Freq
    and Width under its response display. Its HP column is an empty, disabled place ("---"),
    and its LP column holds the output gain. */
class FX_FilterDLPnl : public FX_DelayPanelBase,
                       public FxFilterDispOwner
{
public:
    FX_FilterDLPnl (int effectType, FxDataHandler* engineData);
    ~FX_FilterDLPnl() override;

    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    /** The display's handle drives Freq across and Width up and down. */
    void setHorizontalFromDisplay (double value) override;
    void setVerticalFromDisplay (double value) override;

    std::array<juce::Label, 2> filterLabels;       // "Freq", "Width"
    std::array<KwModulatableKnob, 2> filterKnobs;  // Freq, Width
    KwModulatableKnob outGainKnob;
    FxFilterDispPanel filterDisplay;
    juce::DrawablePath separatorLine, displayBox;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_FilterDLPnl)
};
