#pragma once

#include "gui/look/buttons/waveform/KwWaveformButtonLookBase.h"

/** The tremolo-pan waveform selector: "Sin" and "Tri" as the LFO selector, "ExpLog" the ramp
    falling and "Down" the ramp as stored; any other caption the sine. The frame is "outlinecolor". */
class KwCLAF_WaveformButton2 : public KwWaveformButtonLookBase
{
public:
    KwCLAF_WaveformButton2() = default;

protected:
    juce::Path waveformFor (const juce::String& caption) const override;
    juce::Colour outlineColour (const juce::Button& button) const override;

private:
    const juce::StringArray waveformNames { "Sin", "Tri", "ExpLog", "Down", "UpC1", "UpDown", "RectUp", "Rnd" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_WaveformButton2)
};
