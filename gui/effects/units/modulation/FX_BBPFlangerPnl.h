#pragma once

#include "gui/effects/units/modulation/FX_FlangerPnl.h"

/** The barber-pole flanger unit: the flanger panel with Rate, Depth and FB over Stereo, a
    bipolar Gain and Mix, and a direction selector ("Down" or "Up") in place of the waveform. */
class FX_BBPFlangerPnl : public FX_FlangerPnl
{
public:
    FX_BBPFlangerPnl (int effectType, FxDataHandler* engineData);

    enum Knob
    {
        rateKnob,
        depthKnob,
        feedbackKnob,
        stereoKnob,
        gainKnob,
        mixKnob
    };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_BBPFlangerPnl)
};
