/*
 * The caption's list position is the icon index; not found (-1) becomes 0.
 */
#include "gui/look/buttons/waveform/KwCLAF_WaveformButton.h"


juce::Path KwCLAF_WaveformButton::waveformFor (const juce::String& caption) const
{
    return waveformPaths->waveIcons[static_cast<size_t> (juce::jmax (0, waveformNames.indexOf (caption)))];
}
