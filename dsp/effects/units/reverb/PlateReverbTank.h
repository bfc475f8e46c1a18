#pragma once

#include "dsp/effects/units/reverb/DiffusionAllpass.h"
#include "dsp/effects/units/reverb/ModulatedAllpass.h"
#include "dsp/effects/units/reverb/ModulatedTankDelay.h"
#include "dsp/effects/units/reverb/TankDelay.h"
#include "dsp/common/PhaseRamp.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** The plate's figure-eight tank: each half runs a modulated input allpass, a fixed delay,
    a damping filter, the decay gain, a decay allpass and a modulated delay, and feeds the
    other half through the decay gain; the stereo output is summed from taps of both halves.
    The lengths are sample counts at every rate. Takes a stereo block (the diffused input on
    both channels) and returns the stereo wet signal. */
class PlateReverbTank : public juce::dsp::ProcessorBase
{
public:
    PlateReverbTank();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Clears the allpasses, delays, damping states and the cross-feedback. */
    void reset() override;

    /** Decay gain m, at most 0.98 (1 would never decay); ramps over 0.7 ms. */
    void setDecay (float m) noexcept;
    /** Damping 0..1: 2000 Hz at 0 up to min (14000, 0.49 x rate) Hz at 1; ramps over 0.4 ms. */
    void setDamping (float c) noexcept;
    /** 0 low-pass, 1 high-pass, 2 all-pass. */
    void setDampingMode (int mode) noexcept { dampingMode = juce::jlimit (0, 2, mode); }
    /** Tank LFO rate in Hz (the second LFO runs at 0.7 of it) and depth 0..1. */
    void setModulationRate (float hz) noexcept { lfoRate.setTargetValue (hz); }
    void setModulationDepth (float depth) noexcept { modulationDepth.setTargetValue (juce::jlimit (0.0f, 1.0f, depth)); }
    /** LFO rates of the two input allpasses (Hz) and their depth 0..1. */
    void setInputModulation (float leftHz, float rightHz, float depth) noexcept;

    /** The damping cutoff in Hz for c at a rate. */
    static float dampingCutoff (float c, double sampleRate) noexcept;
    float getDampingCutoff() const noexcept { return dampingHz; }

    static constexpr float maxDecay = 0.98f;

    /** Samples held by every ring of the tank and the LFO scratch. */
    size_t getMemorySamples() const noexcept;

    /** Lengths of the two halves' loops in samples (input allpass, delay 1, decay allpass,
        delay 2), left then right. */
    static constexpr int leftLoopLength = 683 + 4451 + 1801 + 3719;
    static constexpr int rightLoopLength = 929 + 4217 + 2657 + 3163;

private:
    void updateDamping() noexcept;
    float damp (float x, float& state) const noexcept;
    void processPiece (float* left, float* right, int n) noexcept;

    double sampleRate = 48000.0;
    juce::SmoothedValue<float> damping { 1.0f };
    float dampingHz = 6500.0f;
    float dampingG = 0.0f;
    int dampingMode = 0;
    float dampStateL = 0.0f, dampStateR = 0.0f;
    juce::SmoothedValue<float> decay { 0.5f };
    PhaseRamp lfo1, lfo2;
    juce::SmoothedValue<float> lfoRate { 1.08f };
    juce::dsp::LookupTableTransform<float> sine;
    juce::SmoothedValue<float> modulationDepth { 0.0f };
    juce::HeapBlock<char> lfoMemory;
    juce::dsp::AudioBlock<float> lfoBlock;

    ModulatedAllpass inputAllpassL, inputAllpassR;
    DiffusionAllpass decayAllpassL, decayAllpassR;
    TankDelay delay1L, delay1R;
    ModulatedTankDelay delay2L, delay2R;
    float feedbackToLeft = 0.0f, feedbackToRight = 0.0f;
};
