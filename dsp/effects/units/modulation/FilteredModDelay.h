#pragma once

#include "dsp/effects/parts/ModDelayUnitBase.h"
#include "dsp/effects/parts/ModulatedDelayMemory.h"
#include "dsp/effects/parts/StereoPhaseBlock.h"
#include "dsp/common/GlideRamp.h"

#include <array>
#include <juce_dsp/juce_dsp.h>

/** Flanger: one LFO-swept delay per channel, read at max (1, 5.5 x value + base) ms plus 31
    samples, whose output passes two one-pole stages (each low-pass, high-pass or all-pass)
    and feeds back through tanh. Channels beyond two pass unchanged. */
class FilteredModDelay : public ModDelayUnitBase
{
public:
    FilteredModDelay();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    void updateParameters();

    enum StageMode { lowPass = 0, highPass = 1, allPass = 2 };

    void setRate (float hz) noexcept { rate = hz; }
    void setDepth (float newDepth) noexcept { depth = newDepth; }
    void setBaseDelay (float milliseconds) noexcept { baseDelay = milliseconds; }
    void setFeedback (float amount, bool invert) noexcept { feedback = amount; invertFeedback = invert; }
    void setStereoOffset (float offset) noexcept { stereoOffset = offset; }
    /** 0 sine, 1 triangle, both 0..1. */
    void setWaveform (int index) noexcept { waveformIndex = juce::jlimit (0, 1, index); }
    void setStage (int stage, int mode, float cutoffHz) noexcept;
    void setMix (float proportion) noexcept;

    static constexpr double maximumDelaySeconds = 0.3;
    static constexpr float modulationWidthMs = 5.5f;
    static constexpr int readOffset = 31;
    int getMaximumDelayInSamples() const noexcept { return memory.getMaximumDelayInSamples(); }

private:
    void processPiece (const juce::dsp::AudioBlock<float>& block) noexcept;

    struct Stage
    {
        int mode = lowPass;
        float cutoff = 1000.0f;
        float gain = 0.0f;   // G = g / (1 + g), g = tan (pi fc / fs)
        std::array<float, 2> state {};
    };

    StereoPhaseBlock phases;
    std::array<juce::dsp::LookupTableTransform<float>, 2> waveforms;
    GlideRamp depthRamp { 0.0f };
    GlideRamp baseRamp { 0.0f };   // both channels share the base delay
    std::array<GlideRamp, 2> feedbackRamps {};
    std::array<float, 2> feedbackStates {};
    std::array<Stage, 2> stages {};
    ModulatedDelayMemory memory;
    juce::dsp::DryWetMixer<float> mixer;
    juce::AudioBuffer<float> scratch;

    float rate = 0.5f, depth = 0.5f, baseDelay = 2.0f, feedback = 0.0f, stereoOffset = 0.0f, mix = 1.0f;
    int waveformIndex = 0;
    bool invertFeedback = false, mixerUsed = false;
};
