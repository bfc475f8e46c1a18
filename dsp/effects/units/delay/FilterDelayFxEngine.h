#pragma once

#include "dsp/effects/parts/BiquadSection.h"
#include "dsp/effects/units/delay/SimpleDelayFxEngine.h"

#include <array>

/** Engine unit of the filter delay: the simple delay whose wet signal passes a band-pass
    (centre and width from the record) and an output gain. It publishes the band-pass's
    coefficients, worked out at 44100 Hz where the display evaluates them, then raises the
    record's displayChanged. */
class FilterDelayFxEngine : public SimpleDelayFxEngine
{
public:
    FilterDelayFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

    /** Band-pass {b0, b1, b2, a0, a1, a2} (a0 = 1) of a centre and Q at a rate. */
    static std::array<float, 6> bandPass (double centreHz, double q, double sampleRate) noexcept;

protected:
    void readTypeFields (int numSamples) noexcept override;
    void prepareType() override;
    void resetType() override;
    void processWet (const juce::dsp::AudioBlock<float>& wet) noexcept override;

    FilterDelayFxRecord& record;
    BiquadSection band;
    juce::dsp::Gain<float> outputGain;
    float centre = -1.0f, q = -1.0f;
    bool startAtGain = true;
};
