/*
 * Uses ramp 2 for every caption and mirrors it only for "Down".
 */
#include "gui/look/buttons/waveform/KwCLAF_BbpWaveformButton.h"


juce::Path KwCLAF_BbpWaveformButton::waveformFor (const juce::String& caption) const
{
    return caption == "Down" ? mirrored (waveformPaths->waveIcons[2]) : waveformPaths->waveIcons[2];
}
