/*
 * Configures the shared mode selector as a two-position switch by handing its base class a table
 * of texts, colours and behaviour, and forwards binding to that base.
 */
#include "gui/effects/units/reverb/ModVerbModButton.h"

#include "gui/look/buttons/KwCLAF_DirButton.h"

ModVerbModButton::ModVerbModButton()
    : KwModeSelectorBase (makeTable(), sharedLook<KwCLAF_DirButton>(), false)
{
}

// Has to be static: its result is an argument to the base constructor, so it runs before there is
// an object to call it on.
KwModeSelectorBase::Table ModVerbModButton::makeTable()
{
    Table t;
    t.captions = { "Input", "Tail" };
    t.tooltips = { "Modulation effect will be applied into input or tail signal" };
    t.sliderName = "Waveform";
    t.rowCell = 0.48f;
    t.fontSizes = { static_cast<double> (0.78f) };
    t.cornerBackground = juce::Colour (0xff222222);
    t.on = juce::Colour (0xffd0d0d0);
    t.off = juce::Colour (0xff222222);
    t.textOn = juce::Colour (0xff4e4e4e);
    t.textOff = juce::Colour (0xffa0a0a0);
    t.background = juce::Colour (0xff222222);
    t.followMilliseconds = 0;
    t.bindSelectsFirstBelowRange = true;
    return t;
}

void ModVerbModButton::bindToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& key)
{
    attachToState (unitTree, binder, key);
}

void ModVerbModButton::setButtonTexts (const juce::String& first, const juce::String& second)
{
    // Replaces the caption from the table, which is possible at any time after construction; index
    // 0 is the first position, "Input" by default.
    getButton (0).setButtonText (first);
    getButton (1).setButtonText (second);
}

void ModVerbModButton::setButtonTooltips (const juce::String& first, const juce::String& second)
{
    getButton (0).setTooltip (first);
    getButton (1).setTooltip (second);
}
