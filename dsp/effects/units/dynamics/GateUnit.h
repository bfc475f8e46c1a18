#pragma once

#include "dsp/common/ShapeTables.h"

#include <juce_dsp/juce_dsp.h>

/** Gate (downward expander): a 10 ms RMS detector against the threshold gives a gate
    signal, 1 while the level is below it; a ballistics filter moves it with the attack
    (opening) and release (closing) times, and the gain is the range in dB times that
    signal. A range of -100 dB or less closes to silence. Levels are linear (1 = 0 dB). */
class GateUnit : public juce::dsp::ProcessorBase
{
public:
    GateUnit();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Threshold T as a linear level, floored at 1e-6. */
    void setThreshold (float linearLevel) noexcept { threshold = juce::jmax (1.0e-6f, linearLevel); }
    /** Gain of the closed gate in dB (negative; -100 or less is silence). */
    void setRange (float decibels) noexcept { rangeDb = juce::jmin (0.0f, decibels); }
    /** Times in ms in which the gain covers 63 % of its way (in dB) when the gate opens and
        when it closes; floored at one sample. */
    void setAttack (float milliseconds) noexcept;
    void setRelease (float milliseconds) noexcept;

    /** Largest detector input and largest output sample of the last processed block. */
    float getInputPeak() const noexcept { return inputPeak; }
    float getOutputPeak() const noexcept { return outputPeak; }
    /** Gain applied at the end of the last processed block. */
    float getLastGain() const noexcept { return lastGain; }

private:
    void updateTimes() noexcept;
    void processPiece (const juce::dsp::AudioBlock<float>& block) noexcept;

    double rate = 44100.0;
    juce::AudioBuffer<float> scratch;
    float threshold = 1.0f, rangeDb = -100.0f;
    float attackMs = 1.0f, releaseMs = 100.0f;
    RmsDetector rms;
    juce::dsp::BallisticsFilter<float> ballistics;
    float inputPeak = 0.0f, outputPeak = 0.0f, lastGain = 1.0f;
};
