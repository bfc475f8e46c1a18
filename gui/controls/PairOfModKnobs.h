#pragma once

#include "gui/controls/FxModKnob.h"

/** A column of two modulation slots for a parameter whose main control is a button or a
    selector: slot 0 on prefix + "1" / "2", slot 1 on prefix + "3" / "4". */
class PairOfModKnobs : public KwGuiBase
{
public:
    PairOfModKnobs();

    void bindToState (juce::ValueTree tree, StateBinder* binder, const juce::String& prefix);

    /** The slots' outline, and the base colour behind the pair and its slots. */
    void setModColours (juce::Colour outline, juce::Colour base);

    /** The source name's size on both slots, as a fraction of the label box. */
    void setFontSize (float size);

    FxModKnob& getModSlot (int slot) { return modSlots[static_cast<size_t> (juce::jlimit (0, 1, slot))]; }

    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    juce::Colour backgroundColour { 0xff202020 };
    std::array<FxModKnob, 2> modSlots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PairOfModKnobs)
};
