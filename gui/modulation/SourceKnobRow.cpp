#include "gui/modulation/SourceKnobRow.h"

#include "core/StateBinder.h"
#include "gui/modulation/Mod_LfoExpansionPanel.h"
#include "gui/modulation/RateCtrlPanel.h"

SourceKnobRow::SourceKnobRow (std::vector<KnobSpec> knobSpecs, juce::Colour kindColour, int slotCount,
                              double sliderFontSize, const char* captionFace)
    : specs (std::move (knobSpecs))
{
    for (const auto& spec : specs)
    {
        auto* label = labels.add (std::make_unique<juce::Label>());
        addAndMakeVisible (label);
        setUpKnobCaption (*label, labelLook.get(), spec.caption, captionFace);
    }

    for (const auto& spec : specs)
    {
        auto* knob = knobs.add (std::make_unique<KwModulatableKnob>());
        addAndMakeVisible (knob);
        knob->slider.setName ({});
        setUpNumberBoxKnob (*knob, kindColour, slotCount, sliderFontSize);
        knob->slider.setTooltip (spec.tooltip);
    }
}

SourceKnobRow::~SourceKnobRow()
{
    for (auto* label : labels)
        label->setLookAndFeel (nullptr);
}

void SourceKnobRow::attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix)
{
    if (binder == nullptr)
        return;

    for (size_t i = 0; i < specs.size(); ++i)
    {
        auto& knob = *knobs[static_cast<int> (i)];
        knob.bindToState (unitTree, binder, prefix + specs[i].stem, specs[i].defaultValue,
                          juce::NormalisableRange<double> (0.0, 1.0));
        knob.slider.textFromValueFunction = specs[i].valueText;
        knob.slider.updateText();
    }
}

void SourceKnobRow::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[5]);
}
