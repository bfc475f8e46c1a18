#pragma once

#include "gui/modulation/parts/Mod_UnitPanelBase.h"
#include "gui/modulation/xy/Mod_XyNumboxPanel.h"
#include "gui/modulation/xy/XyDispPanel.h"

/** The panel of one of the four XY pad units (unit indexes 16..19): the pad, on which X and Y
    are set by hand, above the X and Y knobs with the drag handles of the two outputs. The
    title strip's own handle stays hidden: each output has its handle in the knob row. */
class Mod_XyPanel : public Mod_UnitPanelBase,
                    public juce::Value::Listener
{
public:
    Mod_XyPanel (int unitIndex, ModDataHandler* engineData);
    ~Mod_XyPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;
    void valueChanged (juce::Value&) override {}

    XyDispPanel pad;
    Mod_XyNumboxPanel knobRow;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_XyPanel)
};
