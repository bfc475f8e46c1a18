#pragma once

#include "gui/look/buttons/waveform/KwWaveformButtonLookBase.h"

/** The barber-pole flanger's direction selector: the ramp, falling for "Down". */
class KwCLAF_BbpWaveformButton : public KwWaveformButtonLookBase
{
public:
    KwCLAF_BbpWaveformButton() = default;

protected:
    juce::Path waveformFor (const juce::String& caption) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_BbpWaveformButton)
};
