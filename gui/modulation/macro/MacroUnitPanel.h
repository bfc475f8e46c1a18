#pragma once

#include "gui/controls/FxModKnob.h"
#include "gui/look/labels/KwCLAF_Label2.h"
#include "gui/look/buttons/KwCLAF_LfoButton.h"
#include "gui/look/buttons/KwCLAF_MacroButton.h"
#include "gui/look/knobs/KwCLAF_MacroKnob.h"
#include "gui/look/buttons/KwCLAF_SvgButton.h"
#include "gui/controls/KwModulatableKnob.h"
#include "gui/controls/DdItem.h"
#include "gui/controls/KnobBtnSelButton.h"
#include "gui/controls/MomentaryButton.h"

#include <array>

struct StateBinder;

/** One macro output: its on/off and Bi switches, drag handle, knob or button (each with two
    modulation slots), editable name and the knob-or-button selector. The knob value and the
    button state are unit-tree properties that the modulation engine reads. */
class MacroUnitPanel : public KwGuiBase,
                       public juce::Value::Listener
{
public:
    MacroUnitPanel();
    ~MacroUnitPanel() override;

    /** Binds the control to the keys prefix + "c0".."i0" of one output in unitTree. */
    void attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix,
                        const juce::String& sourceName, int macroIndex);

    /** The knob while the selector shows "Knob", the button with its slots while "Button". */
    void updateKnobButtonVisibility();

    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void valueChanged (juce::Value& value) override;

    juce::SharedResourcePointer<KwCLAF_Label2> nameLook;
    juce::SharedResourcePointer<KwCLAF_SvgButton> svgLook;
    juce::SharedResourcePointer<KwCLAF_LfoButton> switchLook;
    juce::SharedResourcePointer<KwCLAF_MacroKnob> knobLook;
    juce::SharedResourcePointer<KwCLAF_MacroButton> buttonLook;

    juce::DrawablePath frameShape;
    juce::TextButton powerButton;
    juce::TextButton bipolarButton;
    juce::Label nameLabel;
    DdItem dragHandle;
    KnobBtnSelButton modeSelector;
    KwModulatableKnob knob;
    MomentaryButton momentaryButton;
    juce::TextButton modeToggle; // never shown: holds the button mode
    std::array<FxModKnob, 2> buttonModKnobs;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MacroUnitPanel)
};
