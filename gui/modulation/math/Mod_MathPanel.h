#pragma once

#include "gui/look/labels/KwCLAF_Label.h"
#include "gui/look/sliders/KwCLAF_Numbox.h"
#include "gui/modulation/math/MathOpButton.h"
#include "gui/modulation/math/ModMathSourcePanel.h"
#include "gui/modulation/parts/Mod_UnitPanelBase.h"

#include <array>

/** The panel of one of the four math units (unit indexes 52..55): three dropped sources with
    their levels, an operator between the first two and one between that result and the third,
    then the output's Smooth and Level. Its title-strip handle is its one output. */
class Mod_MathPanel : public Mod_UnitPanelBase,
                      public juce::Value::Listener
{
public:
    Mod_MathPanel (int unitIndex, ModDataHandler* engineData);
    ~Mod_MathPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;
    void valueChanged (juce::Value&) override {}

    juce::SharedResourcePointer<KwCLAF_Numbox> numboxLook;
    juce::SharedResourcePointer<KwCLAF_Label> labelLook;
    juce::DrawablePath separator;
    std::array<ModMathSourcePanel, 3> sources;
    std::array<MathOpButton, 2> operators;
    juce::Label smoothLabel;
    juce::Slider smoothSlider;
    juce::Label levelLabel;
    juce::Slider levelSlider;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_MathPanel)
};
