/*
 * Fills the colour table once in the constructor and translates modulation-source kinds into its
 * entries. The named colours are references into the same array, so they show the values set here
 * without being assigned themselves.
 */
#include "gui/look/KwGuiPalette.h"

#include "gui/look/ModSourceNameTable.h"

KwGuiPalette::KwGuiPalette()
{
    auto& c = colours;

    // Derived entries are made from the entry they name, which is always set before them.
    c[0] = juce::Colour (0xff303030);
    c[1] = juce::Colour (0xff202020);
    c[2] = c[1].brighter (0.8f);
    c[3] = juce::Colour (0xffd0d0d0);
    // Set ahead of entry 4, which derives from it; in numeric order entry 4 would be made from a
    // default colour, transparent black.
    c[5] = juce::Colour (0xff4e4e4e);
    // darker divides each channel by 1 plus the amount: 0x4e is 78, and 78 / 1.25 = 62.4 is stored
    // as 62.
    c[4] = c[5].darker (0.25f);
    c[6] = c[5].darker (0.19f);
    c[7] = juce::Colour (0xff222222);
    c[8] = juce::Colour (0xffc3c3c3);
    c[9] = juce::Colour (0xffa0a0a0);
    c[10] = c[5].darker (0.19f);
    c[11] = juce::Colour (0xffc0c0c0);
    c[12] = juce::Colour (0xff121212);
    c[13] = c[5].darker (0.35f);
    c[14] = c[5].darker (0.9f);
    c[15] = juce::Colour (0xffd0d0d0);
    c[16] = juce::Colour (0xffd0d0d0);
    c[17] = c[5];
    c[18] = c[5];
    c[19] = juce::Colour (0xffa0a0a0);
    c[20] = juce::Colour (0xffc0c0c0);
    c[21] = c[3].darker (0.1f);
    c[22] = c[5].darker (0.3f);
    c[23] = c[5].darker (0.25f);
    c[24] = c[1].brighter (0.1f);
    // The named references bind to entries 25 to 34 by position, so reordering these lines swaps
    // the colours of the kinds.
    c[25] = juce::Colour (0xff00a960);
    c[26] = juce::Colour (0xff9fc24d);
    c[27] = juce::Colour (0xfff8c100);
    c[28] = juce::Colour (0xffc82c55);
    c[29] = juce::Colour (0xfff8a39d);
    c[30] = juce::Colour (0xff915da3);
    c[31] = juce::Colour (0xff7ecef4);
    c[32] = juce::Colour (0xfffa8128);
    c[33] = juce::Colour (0xff2cb4ad);
    c[34] = juce::Colour (0xffeae1cf);
    c[35] = juce::Colour (0xffa0a0a0);
    c[36] = juce::Colour (0xff353535);
    c[37] = c[5];
    c[38] = juce::Colour (0xff006cfa);
}

// Kinds are matched by name because their numbering differs from the palette's order: random
// follows LFO among the kinds, while entry 26, after the LFO's, belongs to the 2-D LFO.
juce::Colour KwGuiPalette::getSourceKindColour (int kind) const noexcept
{
    switch (kind)
    {
        case ModSourceNameTable::lfo:         return lfoColour;
        case ModSourceNameTable::random:      return rndColour;
        case ModSourceNameTable::envFollower: return envfColour;
        case ModSourceNameTable::xy:          return xyColour;
        case ModSourceNameTable::stepSeq:     return stepSeqColour;
        case ModSourceNameTable::shaper:      return shaperColour;
        case ModSourceNameTable::twodLfo:     return twodLfoColour;
        case ModSourceNameTable::macro:       return macroColour;
        case ModSourceNameTable::gateSeq:     return gateSeqColour;
        case ModSourceNameTable::math:        return mathColour;
        default:                              return {};
    }
}
