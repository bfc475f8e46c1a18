/*
 * Sets up the Shape and Size knobs and reports a change of either value to the owner.
 */
#include "gui/modulation/twodlfo/TwodLfoNumboxPanel.h"

#include "dsp/modulation/ModFields.h"

TwodLfoNumboxPanel::TwodLfoNumboxPanel()
    : SourceKnobRow ({ { "Shape", "l", ModFields::defaultOf (ModFields::twodlfo::table, 'l'), "Controls the shape", hundredFloorValueText },
                       { "Size", "m", ModFields::defaultOf (ModFields::twodlfo::table, 'm'), "Controls the shape size", hundredFloorValueText } },
                     juce::SharedResourcePointer<KwGuiPalette>()->twodLfoColour, 1, static_cast<double> (0.8f), "Regular")
{
}

TwodLfoNumboxPanel::~TwodLfoNumboxPanel()
{
    // Only an attach with a binder registers the listener, so only then is there something to
    // remove.
    if (listening)
        for (int i = 0; i < numKnobs; ++i)
            getKnob (i).slider.getValueObject().removeListener (this);
}

void TwodLfoNumboxPanel::attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix)
{
    SourceKnobRow::attachToState (unitTree, binder, prefix);

    // The flag keeps repeated attaches from registering again. The base class binds the knobs
    // first, so the listener joins after the binding, and a null binder adds none.
    if (binder != nullptr && ! listening)
    {
        for (int i = 0; i < numKnobs; ++i)
            getKnob (i).slider.getValueObject().addListener (this);
        listening = true;
    }
}

void TwodLfoNumboxPanel::valueChanged (juce::Value&)
{
    if (onValueChange != nullptr)
        onValueChange();
}
