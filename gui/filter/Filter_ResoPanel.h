#pragma once

#include "gui/filter/Filter_ResoBpModPanel.h"
#include "gui/filter/Filter_ResoEnvCtrlPanel.h"
#include "gui/filter/Filter_ResoLfoCtrlPanel.h"
#include "gui/filter/ResoDispPanel.h"
#include "gui/filter/ResoModeButton.h"
#include "gui/look/knobs/KwCLAF_BpKnob.h"
#include "gui/look/labels/KwCLAF_Label.h"
#include "gui/look/knobs/KwCLAF_NormKnob.h"
#include "gui/look/sliders/KwCLAF_Numbox.h"
#include "gui/look/buttons/KwCLAF_PrePostButton.h"
#include "gui/look/sliders/KwCLAF_RangeSlider2.h"
#include "gui/controls/KwGuiBase.h"
#include "gui/controls/KwModulatableKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cmath>

class FilterEngineData;
struct StateBinder;

/** The page of the three-band-pass engine: band knobs that read in hertz over a draggable
    frequency range, drive with its position, resonance, smoothing, stereo spread, the LFO
    routing, the band modulation pair, the engine's LFO and envelope strips and its display. */
class Filter_ResoPanel : public KwGuiBase,
                         public juce::Value::Listener,
                         public juce::MultiTimer
{
public:
    Filter_ResoPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree filterTree, StateBinder* binder,
                      FilterEngineData* displayData);
    ~Filter_ResoPanel() override;

    // The range's reset, a little inside the tree's defaults (0.1158, 0.8843): 100.6 Hz to 9.88 kHz.
    static constexpr float rangeLowReset = 0.116784f, rangeHighReset = 0.8824f;
    static constexpr int captionTimerId = 0;

    enum Knob
    {
        drive,
        reso,
        smooth,
        spread,
        numKnobs
    };

    /** The page's controls from a loaded filter tree's "bp3" child. */
    void loadFromState (const juce::ValueTree& bp3Tree);

    /** Every control of the page and its strips to its reset value. */
    void resetControls();

    void refreshModSlots();
    void requestDisplayRedraw() { display.requestRedraw(); }

    /** bandMinHz and bandMaxHz from the range slider, and the caption drawn from them. */
    void updateRangeCaption();

    /** The text of a band knob's value 0..1 over the current range. */
    juce::String bandFrequencyText (double value) const;

    /** The hertz of a range position 0..1: 50 Hz to 20 kHz, exponential. A position that is no
        number (text such as "nan" in a restored state) reads as the low end. */
    double rangeToHz (double position) const { return bandFreqTable.processSample (std::isnan (position) ? 0.0 : position); }

    void enablementChanged() override;
    void visibilityChanged() override;
    void resized() override;
    void valueChanged (juce::Value& value) override;
    void timerCallback (int timerId) override;

    double getBandMinHz() const noexcept { return bandMinHz; }
    double getBandMaxHz() const noexcept { return bandMaxHz; }
    juce::Colour getCaptionColour() const { return captionPath.getFill().colour; }
    const juce::Path& getCaptionPath() const { return captionPath.getPath(); }
    const juce::Path& getBackgroundPath() const { return backgroundPath.getPath(); }
    juce::Rectangle<float> getCaptionArea() const noexcept { return captionArea; }

    static const juce::StringArray routingTexts;

private:
    // Before the controls that use them, so they outlive them.
    juce::SharedResourcePointer<KwCLAF_Label> labelLook;
    juce::SharedResourcePointer<KwCLAF_BpKnob> bpKnobLook;
    juce::SharedResourcePointer<KwCLAF_NormKnob> normKnobLook;
    juce::SharedResourcePointer<KwCLAF_Numbox> numboxLook;
    juce::SharedResourcePointer<KwCLAF_PrePostButton> prePostLook;
    juce::SharedResourcePointer<KwCLAF_RangeSlider2> rangeLook;

    juce::Rectangle<float> captionArea;
    juce::DrawablePath backgroundPath, captionPath;

public:

    Filter_ResoLfoCtrlPanel lfoControls;
    Filter_ResoEnvCtrlPanel envControls;
    ResoDispPanel display;
    ResoModeButton routing;
    juce::Label routingCaption;
    juce::Slider rangeSlider { juce::Slider::TwoValueHorizontal, juce::Slider::NoTextBox };
    std::array<juce::Slider, 3> bandKnobs;
    std::array<KwModulatableKnob, numKnobs> knobs;
    juce::Label smoothLabel, spreadLabel;
    juce::TextButton drivePosition;
    Filter_ResoBpModPanel bandModulation;

private:
    void attachToParameters (juce::AudioProcessorValueTreeState& parameters, StateBinder* binder);
    void setRange (float low, float high);


    double bandMinHz = 50.0, bandMaxHz = 20000.0;
    juce::ValueTree filterTree;
    juce::dsp::LookupTableTransform<double> bandFreqTable;

    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 3> bandAttachments;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> drivePositionAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_ResoPanel)
};
