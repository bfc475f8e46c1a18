#pragma once

#include "gui/look/buttons/KwCLAF_LfoButton.h"
#include "gui/modulation/envf/EnvfDispPanel.h"
#include "gui/modulation/envf/Mod_EnvfNumboxPanel.h"
#include "gui/modulation/parts/Mod_UnitPanelBase.h"

/** The panel of one of the four envelope-follower units (unit indexes 12..15): "Ext" (follow
    the side-chain input), the level trace and the "In Gain", "Rise", "Fall" and "Delay" knobs. */
class Mod_EnvfPanel : public Mod_UnitPanelBase
{
public:
    Mod_EnvfPanel (int unitIndex, ModDataHandler* engineData);
    ~Mod_EnvfPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    juce::SharedResourcePointer<KwCLAF_LfoButton> buttonLook;
    EnvfDispPanel display;
    Mod_EnvfNumboxPanel knobRow;
    juce::TextButton extButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_EnvfPanel)
};
