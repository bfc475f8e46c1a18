#pragma once

#include "gui/controls/KwModeSelectorBase.h"

/** The clock of an effect's synced note value: normal, triplet or dotted notes (index 0, 1, 2).
    After each change of its value, however it came, it posts command 1000 to its parent, which
    redraws its synced note text; with no parent it posts nothing. */
class ClockTypeButton2 : public KwModeSelectorBase
{
public:
    ClockTypeButton2();

    static constexpr int clockChangedCommand = 1000;

    void bindToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& key, int defaultIndex);

    /** Fill and off colour of the three buttons. */
    void setButtonColour (juce::Colour colour) { setBackgroundColour (colour); }
    void setOutlineColour (juce::Colour colour);
    /** The delay panels' colours: lighter buttons on a grey strip. */
    void setColourProperties();

private:
    static Table makeTable();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClockTypeButton2)
};
