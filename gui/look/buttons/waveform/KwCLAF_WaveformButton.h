#pragma once

#include "gui/look/buttons/waveform/KwWaveformButtonLookBase.h"

/** The LFO and chorus waveform selectors: "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown",
    "RectUp" and "Rnd" show the icon set's button waveforms 0 to 7; any other caption the sine. */
class KwCLAF_WaveformButton : public KwWaveformButtonLookBase
{
public:
    KwCLAF_WaveformButton() = default;

protected:
    juce::Path waveformFor (const juce::String& caption) const override;

private:
    const juce::StringArray waveformNames { "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_WaveformButton)
};
