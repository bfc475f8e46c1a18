#pragma once

#include "gui/look/labels/KwCLAF_Label.h"
#include "gui/controls/KwModulatableKnob.h"

#include <vector>

struct StateBinder;

/** A group of captioned number-box knobs of the step-sequencer panel, each bound to one key
    letter with its own modulation slots; the two groups differ in their knobs and layout. */
class Mod_StepSeqKnobGroup : public KwGuiBase,
                             public juce::Value::Listener
{
public:
    struct KnobInfo
    {
        const char* caption;
        const char* letter;
        float defaultValue;
        double minimum;
        const char* tooltip;
        juce::String (*valueText) (double);
        bool bipolar;
    };

    Mod_StepSeqKnobGroup (std::vector<KnobInfo> knobTable, int slotCount, double valueFontSize);
    ~Mod_StepSeqKnobGroup() override;

    /** Binds knob i to prefix + its letter, sets the value texts and listens to every value. */
    void attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix);

    int getNumKnobs() const noexcept { return static_cast<int> (info.size()); }
    KwModulatableKnob& getKnob (int i) { return *knobs[static_cast<size_t> (i)]; }
    juce::Label& getLabel (int i) { return *labels[static_cast<size_t> (i)]; }
    const KnobInfo& getInfo (int i) const { return info[static_cast<size_t> (i)]; }

    void paint (juce::Graphics& g) override;

protected:
    /** Which knob's value changed, or -1. */
    int knobOfValue (const juce::Value& value) const;

private:
    juce::SharedResourcePointer<KwCLAF_Label> labelLook;
    const std::vector<KnobInfo> info;
    std::vector<std::unique_ptr<juce::Label>> labels;
    std::vector<std::unique_ptr<KwModulatableKnob>> knobs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_StepSeqKnobGroup)
};
