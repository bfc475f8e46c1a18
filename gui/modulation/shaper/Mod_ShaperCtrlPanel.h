#pragma once

#include "gui/look/labels/KwCLAF_Label.h"
#include "gui/controls/KwModulatableKnob.h"
#include "gui/controls/RateCtrlPanel.h"

#include <array>

struct StateBinder;

/** The lower part of a shaper panel: the rate control, then "Smooth" and "Output", each a
    caption over a knob with two modulation slots. */
class Mod_ShaperCtrlPanel : public KwGuiBase
{
public:
    Mod_ShaperCtrlPanel();
    ~Mod_ShaperCtrlPanel() override;

    enum Knob
    {
        smoothKnob,
        outputKnob,
        numKnobs
    };

    /** Binds the rate control (free, note "1/1", up to 10 Hz, free rate 0.5), "Smooth" to
        prefix + "f" (default 0) and "Output" to prefix + "g" (default 1). */
    void attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix);

    KwModulatableKnob& getKnob (Knob which) { return knobs[static_cast<size_t> (which)]; }
    juce::Label& getLabel (Knob which) { return labels[static_cast<size_t> (which)]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    RateCtrlPanel rateControl;

private:
    juce::SharedResourcePointer<KwCLAF_Label> labelLook;
    std::array<juce::Label, numKnobs> labels;
    std::array<KwModulatableKnob, numKnobs> knobs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_ShaperCtrlPanel)
};
