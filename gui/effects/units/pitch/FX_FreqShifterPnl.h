#pragma once

#include "gui/effects/parts/FX_KnobRowsPanelBase.h"
#include "gui/look/sliders/KwCLAF_HoriSlider.h"
#include "gui/look/labels/KwCLAF_SvgLabel.h"
#include "gui/controls/PairOfModKnobs.h"

/** The frequency shifter unit: coarse and fine shift, the offset between left and right and
    the mix, under a band with the balance of the lower and upper sideband (a slider between
    the "Down" and "Up" icons) and that slider's two modulation slots. */
class FX_FreqShifterPnl : public FX_KnobRowsPanelBase
{
public:
    FX_FreqShifterPnl (int effectType, FxDataHandler* engineData);
    ~FX_FreqShifterPnl() override;

    void resized() override;
    void resetToDefaults() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    enum Knob
    {
        freqKnob,
        fineKnob,
        offsetKnob,
        mixKnob
    };

    juce::SharedResourcePointer<KwCLAF_SvgLabel> svgLabelLook;
    juce::SharedResourcePointer<KwCLAF_HoriSlider> horiSliderLook;

    PairOfModKnobs sidebandSlots;
    juce::Label sidebandLabel, downIcon, upIcon;
    juce::Slider sidebandSlider;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_FreqShifterPnl)
};
