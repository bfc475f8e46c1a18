#pragma once

#include "dsp/effects/parts/BiquadSection.h"
#include "dsp/effects/units/pitch/ShiftOscillator.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** Single-sideband frequency shifter for up to two channels: two allpass chains whose
    outputs I and Q stand 90 degrees apart (50 Hz up to 15 kHz, or 0.45 x the rate when that
    is lower), multiplied by a quadrature oscillator: U = I sin + Q cos is the input moved
    up by the shift, D = I sin - Q cos moved down. The sideband control crossfades from D (0)
    to U (1) linearly. The right channel may shift by (0.7 .. 1.3) x the left's shift. */
class FreqShiftUnit : public juce::dsp::ProcessorBase
{
public:
    FreqShiftUnit();
    ~FreqShiftUnit() override;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Snaps the controls to 0.5, clears the allpass states and the mixer. */
    void reset() override;

    /** Normalised controls 0..1: coarse shift, fine shift and left-right offset (0.5 each
        means none); they glide over 0.3 ms. */
    void setCoarse (float c) noexcept { coarse.setTargetValue (juce::jlimit (0.0f, 1.0f, c)); }
    void setFine (float f) noexcept { fine.setTargetValue (juce::jlimit (0.0f, 1.0f, f)); }
    void setOffset (float o) noexcept { offset.setTargetValue (juce::jlimit (0.0f, 1.0f, o)); }
    /** 0 the downward sideband, 1 the upward one. */
    void setSideband (float proportion) noexcept;

    /** The shift in Hz of coarse and fine values: coarse (1000.1 x (20^x - 1) / 19 + 1) Hz
        with x = |2c - 1|, plus floor (|2f - 1| x 100) Hz, each negative below 0.5. */
    static float shiftHz (float coarseValue, float fineValue) noexcept;

    /** Pole frequencies of the two allpass chains in Hz for a rate, in-phase chain first. */
    static std::array<std::array<double, 4>, 2> allpassPoles (double sampleRate);

private:
    void designAllpasses (double sampleRate);

    juce::SmoothedValue<float> coarse { 0.5f }, fine { 0.5f }, offset { 0.5f };
    ShiftOscillator oscillatorA, oscillatorB;
    // Sections 0-1 give I, sections 2-3 give Q.
    std::array<BiquadSection, 4> sections;
    juce::HeapBlock<char> scratchMemory;
    juce::dsp::AudioBlock<float> phaseBlock, inPhase, quadrature;
    juce::dsp::DryWetMixer<float> sidebandMixer;
    juce::dsp::ProcessSpec spec {};
};
