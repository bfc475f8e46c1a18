#pragma once

#include "dsp/effects/parts/ModDelayUnitBase.h"
#include "dsp/effects/parts/ModulatedDelayMemory.h"
#include "dsp/effects/parts/StereoPhaseBlock.h"
#include "dsp/effects/parts/ToneStagePair.h"
#include "dsp/common/GlideRamp.h"

#include <array>
#include <juce_dsp/juce_dsp.h>

/** Flanger whose feedback is subtracted from the input: one LFO-swept delay per channel,
    read at max (1, w x value + base) ms; the wet signal is 1.15 x the read plus 0.15 x the
    input, and the unit's output is 1.3 x that. The input passes a high-pass and a low-pass
    tone stage first. The waveforms are a slow rise with a quick smooth return (sweep up) and
    its mirror (sweep down). Channels beyond two pass unchanged. */
class FeedbackModDelay : public ModDelayUnitBase
{
public:
    FeedbackModDelay();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    void updateParameters();

    void setRate (float hz) noexcept { rate = hz; }
    void setDepth (float newDepth) noexcept { depth = newDepth; }
    void setBaseDelay (float milliseconds) noexcept { baseDelay = milliseconds; }
    /** Feedback amount; the direction flag negates it. */
    void setFeedback (float amount, bool directionFlag) noexcept { feedback = amount; negateFeedback = directionFlag; }
    void setStereoOffset (float offset) noexcept { stereoOffset = offset; }
    /** 0 sweeps the delay up (pitch falls), 1 down (pitch rises). */
    void setWaveform (int index) noexcept { waveformIndex = juce::jlimit (0, 1, index); }
    void setToneCutoffs (float highPassHz, float lowPassHz) noexcept { highPass = highPassHz; lowPass = lowPassHz; }
    void setMix (float proportion) noexcept;

    static constexpr double maximumDelaySeconds = 0.05;
    static constexpr float modulationWidthMs = 4.0f;
    int getMaximumDelayInSamples() const noexcept { return memory.getMaximumDelayInSamples(); }
    /** The depth actually used for an input of 1: the input is scaled by 0.99999. */
    float getDepthTarget() const noexcept { return depthRamp.getTargetValue(); }

private:
    void processPiece (const juce::dsp::AudioBlock<float>& block) noexcept;

    StereoPhaseBlock phases;
    std::array<juce::dsp::LookupTableTransform<float>, 2> waveforms;
    GlideRamp depthRamp { 0.0f };
    std::array<GlideRamp, 2> baseRamps {};
    std::array<GlideRamp, 2> feedbackRamps {};
    std::array<float, 2> feedbackStates {};
    ToneStagePair tone;
    ModulatedDelayMemory memory;
    juce::dsp::DryWetMixer<float> mixer;
    juce::AudioBuffer<float> scratch;

    float rate = 0.5f, depth = 0.5f, baseDelay = 1.0f, feedback = 0.0f, stereoOffset = 0.0f, mix = 1.0f;
    float highPass = 20.0f, lowPass = 20000.0f;
    int waveformIndex = 0;
    bool negateFeedback = false, mixerUsed = false;
};
