/*
 * Describes the six filter types as a table for the selector base, which builds the buttons from
 * it, and then disables those without an editor page. The position in the table is the type index
 * that Filter_MainPanel uses to pick a tab, so both must keep the same order.
 */
#include "gui/filter/FilterTypeButton.h"

#include "gui/look/buttons/KwCLAF_FiltTypeButton.h"

FilterTypeButton::FilterTypeButton (bool isVertical)
    : KwModeSelectorBase (makeTable(), sharedLook<KwCLAF_FiltTypeButton>(), isVertical)
{
    // Positions 0 and 1 have pages; 2 to 5 do not.
    for (int i = 2; i < getNumPositions(); ++i)
        getButton (i).setEnabled (false);
}

KwModeSelectorBase::Table FilterTypeButton::makeTable()
{
    Table t;
    // Entry i of each list belongs to type i.
    t.captions = { "SVF", "3BP", "---", "---", "----", "----" };
    t.tooltips = { "State variable filter", "3 parallel bandpass filters", "Dual filter", "Crossover filter",
                   "Formant filter", "Resonators" };
    t.sliderName = "ClockType";
    t.rowCell = t.columnCell = 0.1665f;
    t.rowEdges = { 2, 3, 3, 3, 3, 1 };
    t.columnEdges = { 8, 12, 12, 12, 12, 4 };
    t.fontSizes = { 0.72, 0.72, 0.72, 0.72, 0.67, 0.61 };
    t.cornerFactor = 8.0;
    t.cornerBackground = juce::Colour (0xff4e4e4e);
    t.outline = juce::Colour (0xff1a1a1a);
    t.on = juce::Colour (0xffdadada);
    t.off = juce::Colour (0xff414141);
    t.textOff = juce::Colour (0xffbdbdbd);
    t.textOn = juce::Colour (0xff121212);
    t.background = juce::Colour (0xff4e4e4e);
    t.tellOwnerOnClick = true;
    return t;
}
