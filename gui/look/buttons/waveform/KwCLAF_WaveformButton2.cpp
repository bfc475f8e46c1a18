/*
 * Looks the caption up in its own name list, but takes positions 2 and 3 both from ramp 2,
 * mirrored and plain. The frame colour comes from a property.
 */
#include "gui/look/buttons/waveform/KwCLAF_WaveformButton2.h"

#include "gui/look/buttons/ButtonLook.h"

juce::Path KwCLAF_WaveformButton2::waveformFor (const juce::String& caption) const
{
    const int index = juce::jmax (0, waveformNames.indexOf (caption));

    if (index == 2)
        return mirrored (waveformPaths->waveIcons[2]);
    if (index == 3)
        return waveformPaths->waveIcons[2];

    return waveformPaths->waveIcons[static_cast<size_t> (index)];
}

juce::Colour KwCLAF_WaveformButton2::outlineColour (const juce::Button& button) const
{
    return KnobLook::readColour (button, "outlinecolor", "ff000000");
}
