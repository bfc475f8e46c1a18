/*
 * Fills one table of captions, sizes and colours and hands it to the selector base, which receives
 * the shared button look along with it.
 */
#include "gui/filter/SvfRangeButton.h"

#include "gui/look/buttons/KwCLAF_DirButton.h"

SvfRangeButton::SvfRangeButton()
    : KwModeSelectorBase (makeTable(), sharedLook<KwCLAF_DirButton>(), true)
{
}

// Static because its result is an argument of the base constructor, which runs before this
// object's own part exists.
KwModeSelectorBase::Table SvfRangeButton::makeTable()
{
    Table t;
    t.captions = { "1Oct", "2Oct", "3Oct" };
    t.tooltips = { "Sets the frequency offset range" };
    t.sliderName = "ClockType";
    t.rowCell = t.columnCell = 0.3f;
    t.rowEdges = t.columnEdges = { 8, 12, 4 };
    t.fontSizes = { 0.73 };
    t.cornerFactor = 4.0;
    t.cornerBackground = juce::Colour (0xff3e3e3e);
    t.outline = juce::Colour (0xff202020);
    t.on = juce::Colour (0xffd7d7d7);
    t.off = juce::Colour (0x33d0d0d0);
    t.textOff = juce::Colour (0xffc6c6c6);
    t.textOn = juce::Colour (0xff101010);
    return t;
}
