/*
 * Describes a two-way Knob/Button selector as a table and leaves the work to KwModeSelectorBase.
 */
#include "gui/controls/KnobBtnSelButton.h"

#include "gui/look/buttons/KwCLAF_DirButton.h"

KnobBtnSelButton::KnobBtnSelButton()
    : KwModeSelectorBase (makeTable(), sharedLook<KwCLAF_DirButton>(), false)
{
}

// Static, because the base constructor takes the table before this class's own part is
// constructed.
KwModeSelectorBase::Table KnobBtnSelButton::makeTable()
{
    Table t;
    t.captions = { "Knob", "Button" };
    t.sliderName = "ClockType";
    t.rowCell = 0.49f;
    t.rowEdges = { 2, 1 };
    t.fontSizes = { 0.74 };
    t.outline = juce::Colour (0xff8a8a8a);
    t.on = juce::Colour (0xffd0d0d0);
    t.off = juce::Colour (0xff4e4e4e);
    t.textOff = juce::Colour (0xffa0a0a0);
    t.textOn = juce::Colour (0xff373737);
    t.tellOwnerOnClick = true;
    return t;
}
