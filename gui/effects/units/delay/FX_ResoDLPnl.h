#pragma once

#include "gui/effects/units/delay/FX_DelayPanelBase.h"

/** The resonator delay unit: the shared delay controls and, to their right, the resonator
    section with its own on/off switch and Note, Fine, Decay and Color. */
class FX_ResoDLPnl : public FX_DelayPanelBase
{
public:
    FX_ResoDLPnl (int effectType, FxDataHandler* engineData);
    ~FX_ResoDLPnl() override;

    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    enum ResoKnob
    {
        noteKnob,
        fineKnob,
        decayKnob,
        colorKnob,
        numResoKnobs
    };

    juce::Label headerLabel;
    std::array<juce::Label, numResoKnobs> resoLabels;
    std::array<KwModulatableKnob, numResoKnobs> resoKnobs;
    /** Switches the resonator, not the unit: it enables or disables nothing. */
    juce::TextButton resonatorToggle;
    /** The line between the delay controls and the section, and the section's header strip. */
    juce::DrawablePath separator, headerShape;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ResoDLPnl)
};
