#pragma once

#include "gui/look/buttons/KwCLAF_CircleArrowButton.h"
#include "gui/controls/LFO_WaveformButton.h"
#include "gui/modulation/lfo/LfoCtrlButtonPanel.h"
#include "gui/modulation/lfo/LfoWaveDispPanel.h"
#include "gui/modulation/lfo/Mod_LfoExpansionPanel.h"
#include "gui/modulation/parts/Mod_UnitPanelBase.h"
#include "gui/controls/RateCtrlPanel.h"

/** The panel of one of the eight LFO units (unit indexes 0..7): the waveform display, "Show",
    the switch row, the waveform selector and the rate section, and, while "Show" is on, the
    extra row of Phase, Offset, Smooth and Level beside them. */
class Mod_LfoPanel : public Mod_UnitPanelBase,
                     public juce::Value::Listener
{
public:
    Mod_LfoPanel (int unitIndex, ModDataHandler* engineData);
    ~Mod_LfoPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void resetToDefaults() override;
    float getWidthFactor() const override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;
    void valueChanged (juce::Value& value) override;

    /** What the controls set of the drawn cycle. */
    LfoShapeSettings getShapeSettings() const;

    static constexpr float showWidthFactor = 1.135f;

    juce::SharedResourcePointer<KwCLAF_CircleArrowButton> showLook;
    LfoWaveDispPanel display;
    RateCtrlPanel rateControl;
    LfoCtrlButtonPanel switchRow;
    juce::TextButton showButton;
    LFO_WaveformButton waveformSelector;
    Mod_LfoExpansionPanel extraRow;
    juce::DrawablePath separator;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_LfoPanel)
};
