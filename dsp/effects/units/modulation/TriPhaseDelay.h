#pragma once

#include "dsp/effects/parts/ModDelayUnitBase.h"
#include "dsp/effects/parts/ModulatedDelayMemory.h"
#include "dsp/effects/parts/StereoPhaseBlock.h"
#include "dsp/effects/parts/ToneStagePair.h"
#include "dsp/common/GlideRamp.h"

#include <array>
#include <juce_dsp/juce_dsp.h>

/** Chorus of three windowed voices per channel. Each voice's delay rises linearly from 0 to
    6 D ms over one LFO cycle and jumps back, the voices a third of a cycle apart; a window
    that is 0 at the jump hides it, and the three windows sum to 1. The slope of the sweep
    shifts the pitch: with the direction flag set the delay grows (pitch lower), clear it
    falls (pitch higher). Each voice feeds back through tanh. The input passes a high-pass and
    a low-pass tone stage first. Channels beyond two pass. */
class TriPhaseDelay : public ModDelayUnitBase
{
public:
    TriPhaseDelay();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Moves the inputs into the ramps' targets. */
    void updateParameters();

    void setRate (float hz) noexcept { rate = hz; }
    /** Sweep depth D in ms: each voice's delay sweeps 0..6 D ms. */
    void setSweepDepth (float milliseconds) noexcept { sweepDepth = milliseconds; }
    void setFeedback (float amount, bool invert) noexcept { feedback = amount; invertFeedback = invert; }
    /** Offset of the right channel's LFO, a fraction of a cycle. */
    void setStereoOffset (float offset) noexcept { stereoOffset = offset; }
    void setDirection (bool delayGrows) noexcept { direction = delayGrows; }
    /** Wet proportion 0..1 of the unit's own mixer (1: wet only). */
    void setMix (float proportion) noexcept;
    void setToneCutoffs (float highPassHz, float lowPassHz) noexcept { highPass = highPassHz; lowPass = lowPassHz; }

    static constexpr int numVoices = 3;
    static constexpr double maximumDelaySeconds = 0.1;
    int getMaximumDelayInSamples() const noexcept { return voices[0].getMaximumDelayInSamples(); }

private:
    void processPiece (const juce::dsp::AudioBlock<float>& block) noexcept;

    StereoPhaseBlock phases;
    juce::dsp::LookupTableTransform<float> window;
    std::array<ModulatedDelayMemory, numVoices> voices;
    // One depth and one feedback ramp: every voice and both channels glide to the same values.
    GlideRamp depthRamp { 0.0f }, feedbackRamp { 0.0f };
    std::array<std::array<float, numVoices>, 2> feedbackStates {};
    ToneStagePair tone;
    juce::dsp::DryWetMixer<float> mixer;
    juce::AudioBuffer<float> scratch;

    float rate = 1.0f, sweepDepth = 1.0f, feedback = 0.0f, stereoOffset = 0.0f, mix = 1.0f;
    float highPass = 20.0f, lowPass = 20000.0f;
    bool invertFeedback = false, direction = true, mixerUsed = false;
};
