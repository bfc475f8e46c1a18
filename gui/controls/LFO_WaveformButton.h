#pragma once

#include "gui/controls/KwModeSelectorBase.h"

/** The eight LFO waveforms as icon buttons in a grid of two by four: two columns when vertical, else two rows. It follows its value at the next message and then tells its owner. */
class LFO_WaveformButton : public KwModeSelectorBase
{
public:
    explicit LFO_WaveformButton (bool isVertical);

private:
    static Table makeTable();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LFO_WaveformButton)
};
