#pragma once

#include "gui/controls/FxFilterDispOwner.h"
#include "gui/filter/Filter_SvfCtrlPanel.h"
#include "gui/filter/Filter_SvfDispPanel.h"
#include "gui/filter/SvfDispBgPanel.h"
#include "gui/look/knobs/KwCLAF_NormKnob.h"
#include "gui/controls/KwGuiBase.h"
#include "gui/controls/KwModulatableKnob.h"

#include <array>

class FilterEngineData;
struct StateBinder;

/** The state-variable engine's page: six knobs, the drive-position and offset-range strip, and
    the live response display over its grid. */
class Filter_SvfPanel : public KwGuiBase,
                        public FxFilterDispOwner
{
public:
    Filter_SvfPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree filterTree, StateBinder* binder,
                     FilterEngineData* displayData);
    ~Filter_SvfPanel() override;

    enum Knob
    {
        cutoff,
        reso,
        morph,
        drive,
        offset,
        smooth,
        numKnobs
    };

    void attachToParameters (juce::AudioProcessorValueTreeState& parameters, StateBinder* binder);

    /** The page's controls from a loaded filter tree's "svf" child; every knob's slots are cleared. */
    void loadFromState (const juce::ValueTree& svfTree);
    void resetControls();

    /** Reconnects every shown modulation slot to the editor's shared values. */
    void refreshModSlots();
    void requestDisplayUpdate() { display.requestRecompute(); }

    /** What a drag of the display's handle writes: cutoff 0..1, then resonance 0..1. */
    void setHorizontalFromDisplay (double value) override;
    void setVerticalFromDisplay (double value) override;

    void enablementChanged() override;
    void resized() override;

    /** The set-up the filter section's knobs share, once the owner has added the knob: look,
        colours, fonts and slots beside. */
    static void setUpSectionKnob (KwModulatableKnob& knob, juce::LookAndFeel& look, const juce::String& name,
                                  juce::Colour modColour);

    KwModulatableKnob& getKnob (int index) { return knobs[static_cast<size_t> (index)]; }

    juce::SharedResourcePointer<KwCLAF_NormKnob> knobLook;
    SvfDispBgPanel grid;
    Filter_SvfDispPanel display;
    Filter_SvfCtrlPanel strip;

private:
    std::array<KwModulatableKnob, numKnobs> knobs;
    juce::DrawablePath stripFill, stripOutline;
    juce::ValueTree tree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_SvfPanel)
};
