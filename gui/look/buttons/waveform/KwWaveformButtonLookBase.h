#pragma once

#include "gui/look/KwCLAF_Base.h"
#include "gui/look/icons/WaveformIconPaths.h"

/** What the three waveform selector looks share: a lightly framed cell, filled in the on colour
    while selected, and a waveform of the shared icon set stroked into it, chosen by the caption.
    The caption itself is never drawn. */
class KwWaveformButtonLookBase : public KwCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** The stroke width the last background paint chose for the waveform that follows it. */
    float getIconStrokeThickness() const noexcept { return iconStrokeThickness; }

protected:
    KwWaveformButtonLookBase() = default;

    /** The waveform for a caption, in the icons' 100 x 100 box; a copy, so it may be changed. */
    virtual juce::Path waveformFor (const juce::String& caption) const = 0;

    /** The cell's frame: the on colour, faint. */
    virtual juce::Colour outlineColour (const juce::Button& button) const;

    /** Ramp 2 turned to fall: x mirrored (the fit places the path anew, so no shift is needed). */
    static juce::Path mirrored (juce::Path path);

    juce::SharedResourcePointer<WaveformIconPaths> waveformPaths;

private:
    // Set by every background paint and read by the text paint of the same button that follows
    // it: a shared look paints on the message thread only.
    float iconStrokeThickness = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwWaveformButtonLookBase)
};
