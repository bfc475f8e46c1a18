#pragma once

#include "dsp/effects/parts/ModDelayUnitBase.h"
#include "dsp/effects/parts/ModulatedDelayMemory.h"
#include "dsp/effects/parts/ToneStagePair.h"
#include "dsp/common/GlideRamp.h"
#include "dsp/common/PhaseRamp.h"

#include <array>
#include <juce_dsp/juce_dsp.h>

/** Modulated delay with two taps per channel and no feedback: four LFOs of their own rates
    (two per channel, the second of each pair mixed with the first), each tap reading its own
    memory at max (1, w x value + base + w) ms; the output is the mean of the two taps. The
    input passes a high-pass and a low-pass tone stage first. Channels beyond two pass. */
class DualTapChorus : public ModDelayUnitBase
{
public:
    DualTapChorus();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    void updateParameters();

    static constexpr int numLfos = 4;

    /** Rate in Hz of LFO 0..3 (LFOs 0 and 1 steer channel 0's taps, 2 and 3 channel 1's). */
    void setRate (int lfo, float hz) noexcept { rates[(size_t) juce::jlimit (0, numLfos - 1, lfo)] = hz; }
    void setDepth (float newDepth) noexcept { depth = newDepth; }
    void setBaseDelay (float milliseconds) noexcept { baseDelay = milliseconds; }
    void setMix (float proportion) noexcept;
    void setToneCutoffs (float highPassHz, float lowPassHz) noexcept { highPass = highPassHz; lowPass = lowPassHz; }

    /** Modulation width w in ms. */
    static constexpr float modulationWidthMs = 2.0f;
    static constexpr double maximumDelaySeconds = 0.05;
    int getMaximumDelayInSamples() const noexcept { return memoryA.getMaximumDelayInSamples(); }

private:
    void processPiece (const juce::dsp::AudioBlock<float>& block) noexcept;

    std::array<PhaseRamp, numLfos> lfos;
    std::array<juce::dsp::LookupTableTransform<float>, 2> waveforms;
    GlideRamp depthRamp { 0.0f };
    GlideRamp baseRamp { 0.0f };   // one for all four taps: they share the base delay
    ToneStagePair tone;
    ModulatedDelayMemory memoryA, memoryB;
    juce::dsp::DryWetMixer<float> mixer;
    juce::AudioBuffer<float> scratch;

    std::array<float, numLfos> rates { 0.3f, 0.37f, 0.41f, 0.53f };
    float depth = 0.5f, baseDelay = 5.0f, mix = 1.0f, highPass = 20.0f, lowPass = 20000.0f;
    bool mixerUsed = false;
};
