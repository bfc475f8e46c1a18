#pragma once

#include "gui/effects/units/delay/FX_DelayPanelBase.h"
#include "gui/look/buttons/KwCLAF_AbButton.h"

/** The grain delay unit: the shared delay controls with a grain pitch shifter to their right:
    its on/off toggle, the A/B choice of shifting the output or the feedback, and Tune, Fine,
    Length and Pitch Rnd. */
class FX_GrnDLPnl : public FX_DelayPanelBase
{
public:
    FX_GrnDLPnl (int effectType, FxDataHandler* engineData);
    ~FX_GrnDLPnl() override;

    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    enum GrainKnob
    {
        tuneKnob,
        fineKnob,
        lengthKnob,
        pitchRandomKnob,
        numGrainKnobs
    };

    juce::SharedResourcePointer<KwCLAF_AbButton> abButtonLook;

    juce::Label headerLabel;
    juce::TextButton grainToggle, abToggle;
    std::array<juce::Label, numGrainKnobs> grainLabels;
    std::array<KwModulatableKnob, numGrainKnobs> grainKnobs;
    /** The line between the delay controls and the shifter, and the shifter's header strip. */
    juce::DrawablePath separator, headerShape;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_GrnDLPnl)
};
