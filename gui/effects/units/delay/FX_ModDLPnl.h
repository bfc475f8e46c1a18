#pragma once

#include "gui/effects/units/delay/FX_DelayPanelBase.h"

/** The modulated delay unit: the shared delay controls and, to their right, the modulation
    section with Rate, Depth and Stereo. The fourth place of its grid is a knob that is always
    disabled: the effect has no fourth modulation setting. */
class FX_ModDLPnl : public FX_DelayPanelBase
{
public:
    FX_ModDLPnl (int effectType, FxDataHandler* engineData);
    ~FX_ModDLPnl() override;

    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    enum ModKnob
    {
        rateKnob,
        depthKnob,
        stereoKnob,
        unusedKnob,
        numModKnobs
    };

    juce::Label headerLabel;
    std::array<juce::Label, numModKnobs> modLabels;
    std::array<KwModulatableKnob, numModKnobs> modKnobs;
    /** The line between the delay controls and the section, and the section's header strip. */
    juce::DrawablePath separator, headerShape;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ModDLPnl)
};
