/*
 * Turns a table of knob descriptions into labels and knobs, then binds them to the unit's state.
 * The vectors info, labels and knobs run in parallel, so one index selects the same control in all
 * three. The constructor only builds and styles; attachToState adds range, default, text and
 * listener, and subclasses place the controls and react to changes.
 */
#include "gui/modulation/stepseq/Mod_StepSeqKnobGroup.h"

#include "gui/controls/StateBinder.h"
#include "gui/controls/RateCtrlPanel.h"

Mod_StepSeqKnobGroup::Mod_StepSeqKnobGroup (std::vector<KnobInfo> knobTable, int slotCount, double valueFontSize)
    : info (std::move (knobTable))
{
    const auto thumb = palette->stepSeqColour.brighter (0.5f).withAlpha (static_cast<juce::uint8> (0x1a));

    for (const auto& k : info)
    {
        auto& label = *labels.emplace_back (std::make_unique<juce::Label>());
        addAndMakeVisible (label);
        label.setLookAndFeel (&labelLook.get());
        label.setText (k.caption, juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centredLeft);
        label.setEditable (false, false, false);
        label.getProperties().set ("fontface", "Regular");
        label.getProperties().set ("fontsize", static_cast<double> (0.78f));
        label.getProperties().set ("bgcolor", "ff4e4e4e");
        label.setColour (juce::Label::backgroundColourId, juce::Colour (0xff4e4e4e));
        label.setColour (juce::Label::textColourId, juce::Colour (0xffd0d0d0));

        auto& knob = *knobs.emplace_back (std::make_unique<KwModulatableKnob>());
        knob.slider.setName ({});
        setUpNumberBoxKnob (knob, palette->stepSeqColour, slotCount, valueFontSize);
        knob.slider.setColour (juce::Slider::thumbColourId, thumb);
        knob.slider.setTooltip (k.tooltip);
        addAndMakeVisible (knob);
    }
}

Mod_StepSeqKnobGroup::~Mod_StepSeqKnobGroup()
{
    // Removing a listener that was never added does nothing, so this also works for a group that
    // was not attached.
    for (auto& knob : knobs)
        knob->slider.getValueObject().removeListener (this);

    for (auto& label : labels)
        label->setLookAndFeel (nullptr);
}

void Mod_StepSeqKnobGroup::attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix)
{
    if (binder == nullptr)
        return;

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        auto& knob = *knobs[i];
        const auto& k = info[i];
        // The state key is the prefix followed by the letter. The range runs from the row's
        // minimum to 1, so a minimum of -1 puts zero in the middle.
        knob.bindToState (unitTree, binder, prefix + k.letter, k.defaultValue,
                          juce::NormalisableRange<double> (k.minimum, 1.0));

        if (k.bipolar)
            knob.slider.getProperties().set ("biflag", 1.0);

        knob.slider.textFromValueFunction = k.valueText;
        // Assigning textFromValueFunction does not redraw the text, so it is refreshed here.
        knob.slider.updateText();
        knob.slider.getValueObject().addListener (this);
    }
}

// Compares the underlying source, because a callback receives its own Value object rather than the
// slider's.
int Mod_StepSeqKnobGroup::knobOfValue (const juce::Value& value) const
{
    for (size_t i = 0; i < knobs.size(); ++i)
        if (knobs[i]->slider.getValueObject().refersToSameSourceAs (value))
            return static_cast<int> (i);

    return -1;
}

void Mod_StepSeqKnobGroup::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[5]);
}
