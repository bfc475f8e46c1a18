#pragma once

#include "gui/look/buttons/KwCLAF_CircleArrowButton.h"
#include "gui/modulation/parts/Mod_UnitPanelBase.h"
#include "gui/controls/RateCtrlPanel.h"
#include "gui/modulation/twodlfo/TwodLfoDdPanel.h"
#include "gui/modulation/twodlfo/TwodLfoDispPanel.h"
#include "gui/modulation/twodlfo/TwodLfoNumboxPanel.h"

/** The panel of one of the four 2-D LFO units (unit indexes 32..35): the figure display, the
    "X" and "Y" output handles (the title strip's handle stays hidden), the figure popup behind
    the "Show" button, the rate section and the "Shape" and "Size" knobs. */
class Mod_TwodLfoPanel : public Mod_UnitPanelBase,
                         public juce::Value::Listener
{
public:
    Mod_TwodLfoPanel (int unitIndex, ModDataHandler* engineData);
    ~Mod_TwodLfoPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;
    void valueChanged (juce::Value& value) override;

    /** Opens the figure popup under the shape button; nothing outside a rack. */
    void showShapeSelector();

    /** Sets the figure (clamped to 0..5) as one undoable change of "s0". */
    void setShape (int figure);

    juce::SharedResourcePointer<KwCLAF_CircleArrowButton> shapeButtonLook;
    const int unitNumber;
    TwodLfoDispPanel display;
    TwodLfoDdPanel handles;
    RateCtrlPanel rateControl;
    TwodLfoNumboxPanel knobRow;
    juce::Slider shapeSlider;
    juce::TextButton shapeButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_TwodLfoPanel)
};
