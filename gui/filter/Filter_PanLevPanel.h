#pragma once

#include "gui/look/knobs/KwCLAF_FlatKnob.h"
#include "gui/look/knobs/KwCLAF_NormKnob.h"
#include "gui/controls/KwGuiBase.h"
#include "gui/controls/KwModulatableKnob.h"

#include <array>

struct StateBinder;

/** The filter section's output Pan (centred) and Level knobs, one above the other. */
class Filter_PanLevPanel : public KwGuiBase
{
public:
    explicit Filter_PanLevPanel (juce::ValueTree filterTree);
    ~Filter_PanLevPanel() override;

    void attachToParameters (juce::AudioProcessorValueTreeState& parameters, StateBinder* binder);
    /** Pan 0.5, Level 1, with their modulation cleared. */
    void resetControls();

    void resized() override;

    juce::SharedResourcePointer<KwCLAF_FlatKnob> flatLook;
    juce::SharedResourcePointer<KwCLAF_NormKnob> normLook;
    KwModulatableKnob pan, level;

private:
    juce::ValueTree tree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_PanLevPanel)
};
