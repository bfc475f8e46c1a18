#pragma once

#include "gui/effects/units/filter/FX_FilterUnitPanelBase.h"
#include "gui/effects/units/filter/LadderModeButton.h"

/** The ladder filter unit: its response display, the mode ("LP", "BP", "HP") beside the Smooth
    number box, and Cutoff, Reso and Drive. The display's handle drives Cutoff and Reso. */
class FX_LadderPnl : public FX_FilterUnitPanelBase
{
public:
    FX_LadderPnl (int effectType, FxDataHandler* engineData);
    ~FX_LadderPnl() override;

    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    enum Knob
    {
        cutoffKnob,
        resoKnob,
        driveKnob
    };

    LadderModeButton modeButton;
    juce::Label smoothCaption;
    juce::Slider smoothBox;

protected:
    int verticalKnob() const override { return resoKnob; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_LadderPnl)
};
