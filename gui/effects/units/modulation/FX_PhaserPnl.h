#pragma once

#include "gui/effects/units/modulation/FX_FlangerPnl.h"

/** The phaser unit: the flanger panel's Rate, Center, Depth, FB (with "inv"), Stereo and Mix
    knobs and waveform selector, with the number of stages (4 to 12) in the band's box. */
class FX_PhaserPnl : public FX_FlangerPnl
{
public:
    FX_PhaserPnl (int effectType, FxDataHandler* engineData);

    enum Knob
    {
        rateKnob,
        centerKnob,
        depthKnob,
        feedbackKnob,
        stereoKnob,
        mixKnob
    };

    juce::Label& stageLabel { hpLabel };
    juce::Slider& stageBox { hpBox };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_PhaserPnl)
};
