/*
 * Fills in the table for a three-way selector of plus, minus and times, and hands it to the base
 * class with a shared look.
 */
#include "gui/modulation/math/MathOpButton.h"

#include "gui/look/buttons/KwCLAF_DirButton.h"

MathOpButton::MathOpButton()
    : KwModeSelectorBase (makeTable(), sharedLook<KwCLAF_DirButton>(), false)
{
}

KwModeSelectorBase::Table MathOpButton::makeTable()
{
    Table t;
    // Position is the operator index, so captions and tooltips must keep the same order.
    t.captions = { "+", "-", "*" };
    t.tooltips = { "Sums two sources", "Subtract the below source form the above", "Multiplies two sources" };
    t.sliderName = "ClockType";
    t.rowCell = 0.33f;
    t.rowEdges = { 2, 3, 1 };
    t.fontSizes = { 1.4, 1.5, 1.4 };
    t.outline = juce::Colour (0xff8a8a8a);
    t.on = juce::Colour (0xffd0d0d0);
    t.off = juce::Colour (0xff4e4e4e);
    t.textOff = juce::Colour (0xffa0a0a0);
    t.textOn = juce::Colour (0xff373737);
    return t;
}
