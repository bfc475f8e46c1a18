/*
 * Fills in the table that sets up a three-way mode selector, and offers a helper that shows the
 * selector's current choice in a label.
 */
#include "gui/filter/ResoModeButton.h"

#include "gui/look/buttons/KwCLAF_DirButton.h"

ResoModeButton::ResoModeButton()
    : KwModeSelectorBase (makeTable(), sharedLook<KwCLAF_DirButton>(), true)
{
}

// Static because it supplies a base class argument, before any part of the object has been
// constructed.
KwModeSelectorBase::Table ResoModeButton::makeTable()
{
    Table t;
    t.captions = { "Mode1", "Mode2", "Mode3" };
    t.tooltips = { "LFO1 > BP1, BP2, BP3", "LFO1 > BP1, BP3, LFO2 > BP2", "LFO1 > BP1, LFO1(inv) > BP2, LFO2 > BP3" };
    t.sliderName = "ClockType";
    t.rowCell = t.columnCell = 0.32f;
    t.rowEdges = t.columnEdges = { 8, 12, 4 };
    t.fontSizes = { 0.73 };
    t.cornerFactor = 4.0;
    t.cornerBackground = juce::Colour (0xff4e4e4e);
    t.outline = juce::Colour (0xff1d1d1d);
    t.on = juce::Colour (0xffd4d4d4);
    t.off = juce::Colour (0xff464646);
    t.textOff = juce::Colour (0xffadadad);
    t.textOn = juce::Colour (0xff121212);
    t.tellOwnerOnClick = true;
    return t;
}

void updateThreeWayModeCaption (const KwModeSelectorBase& selector, juce::Label& caption,
                                const juce::StringArray& texts)
{
    const auto index = juce::jlimit (0, 2, selector.getCurrentIndex());
    // With fewer than three texts, an index past the end leaves the caption as it was instead of
    // blanking it.
    if (index < texts.size())
        caption.setText (texts[index], juce::dontSendNotification);
}
