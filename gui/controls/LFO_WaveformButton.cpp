/*
 * Fills the table of captions, tooltip, grid shares, edges and colours that the KwModeSelectorBase
 * constructor takes, and adds no behaviour of its own.
 */
#include "gui/controls/LFO_WaveformButton.h"

#include "gui/look/buttons/waveform/KwCLAF_WaveformButton.h"

LFO_WaveformButton::LFO_WaveformButton (bool isVertical)
    : KwModeSelectorBase (makeTable(), sharedLook<KwCLAF_WaveformButton>(), isVertical)
{
}

// Has to be static, because it runs as an argument of the base constructor, before the object
// exists.
KwModeSelectorBase::Table LFO_WaveformButton::makeTable()
{
    Table t;
    t.captions = { "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" };
    t.tooltips = { "Selects the waveform" };
    t.sliderName = "Waveform";
    t.layout = Layout::grid;
    t.rowCell = 0.245f;
    t.columnCell = 0.245f;
    t.rowEdges = { 10, 11, 11, 9, 6, 7, 7, 5 };
    t.columnEdges = { 10, 14, 14, 6, 9, 13, 13, 5 };
    t.on = juce::Colour (0xffd0d0d0);
    t.off = juce::Colour (0xff4e4e4e);
    t.textOff = juce::Colour (0xffa0a0a0);
    // Lit text takes the same grey as an unlit button.
    t.textOn = juce::Colour (0xff4e4e4e);
    t.background = juce::Colour (0xff4e4e4e);
    t.followMilliseconds = 0;
    return t;
}
