#pragma once

#include "gui/look/labels/KwCLAF_Label.h"
#include "gui/controls/KwModulatableKnob.h"
#include "gui/controls/DdItem.h"

#include <array>
#include <functional>

struct StateBinder;

/** The knob row of an XY unit: the X and Y knobs, each with two modulation slots, a caption
    and the drag handle of its own output. A knob change is told to the owner through
    onValueChange, so the pad's dot can follow. */
class Mod_XyNumboxPanel : public KwGuiBase,
                          public juce::Value::Listener
{
public:
    Mod_XyNumboxPanel();
    ~Mod_XyNumboxPanel() override;

    /** Binds X to prefix + "c" and Y to prefix + "d" and names the handles. */
    void attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix,
                        const juce::String& xName, const juce::String& yName);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void valueChanged (juce::Value& value) override;

    /** Set by the owner: called when X or Y changes. */
    std::function<void()> onValueChange;

    juce::SharedResourcePointer<KwCLAF_Label> labelLook;
    std::array<juce::Label, 2> labels;
    std::array<KwModulatableKnob, 2> knobs;
    DdItem xHandle, yHandle;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_XyNumboxPanel)
};
