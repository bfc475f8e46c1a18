#pragma once

#include <juce_graphics/juce_graphics.h>

/** The editor's one colour palette, shared by every panel and control and never changed after
    construction. Entries 25..34 are the colours of the ten modulation-source kinds. */
class KwGuiPalette
{
public:
    KwGuiPalette();

    static constexpr int numColours = 39;

    /** The colour of a modulation-source kind as numbered by ModSourceNameTable::kindOfSource;
        transparent black for "no source". */
    juce::Colour getSourceKindColour (int kind) const noexcept;

    juce::Colour colours[numColours];

    /** Velocity-mode offsets of the knobs; they use the first. */
    const double velocityOffsets[4] { 0.033, 0.041, 0.048, 0.048 };

    const juce::Colour& lfoColour { colours[25] };
    const juce::Colour& twodLfoColour { colours[26] };
    const juce::Colour& rndColour { colours[27] };
    const juce::Colour& envfColour { colours[28] };
    const juce::Colour& xyColour { colours[29] };
    const juce::Colour& stepSeqColour { colours[30] };
    const juce::Colour& shaperColour { colours[31] };
    const juce::Colour& macroColour { colours[32] };
    const juce::Colour& gateSeqColour { colours[33] };
    const juce::Colour& mathColour { colours[34] };

private:
    JUCE_DECLARE_NON_COPYABLE (KwGuiPalette)
};
