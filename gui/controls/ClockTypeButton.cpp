/*
 * Supplies the captions, tooltips, layout and colours that turn the shared mode selector into a
 * three-way choice of note type.
 */
#include "gui/controls/ClockTypeButton.h"

#include "gui/look/buttons/KwCLAF_DirButton.h"

ClockTypeButton::ClockTypeButton()
    : KwModeSelectorBase (makeTable(), sharedLook<KwCLAF_DirButton>(), false)
{
}

KwModeSelectorBase::Table ClockTypeButton::makeTable()
{
    Table t;
    // The position in this list is the index of the choice, and each tooltip belongs to the
    // caption at the same position.
    t.captions = { "N", "T", "D" };
    t.tooltips = { "The clock becomes normal notes", "The clock becomes triplet notes",
                   "The clock becomes dotted notes" };
    t.sliderName = "ClockType";
    t.rowCell = 0.32f;
    t.columnCell = 0.33f;
    t.rowEdges = { 2, 3, 1 };
    t.fontSizes = { 1.0 };
    t.outline = juce::Colour (0xff8a8a8a);
    t.on = juce::Colour (0xffd0d0d0);
    t.off = juce::Colour (0xff4e4e4e);
    t.textOff = juce::Colour (0xffa0a0a0);
    t.textOn = juce::Colour (0xff4e4e4e);
    return t;
}
