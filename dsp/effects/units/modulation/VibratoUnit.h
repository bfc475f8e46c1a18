#pragma once

#include "dsp/effects/parts/ModDelayUnitBase.h"
#include "dsp/effects/parts/ModulatedDelayMemory.h"
#include "dsp/effects/parts/StereoPhaseBlock.h"
#include "dsp/effects/parts/ToneStagePair.h"
#include "dsp/common/GlideRamp.h"

#include <array>
#include <juce_dsp/juce_dsp.h>

/** Pitch vibrato: one LFO-modulated delay tap per channel, no feedback, and only the
    delayed signal at the output. The input passes a high-pass and a low-pass tone stage
    first. The delay is max (w m + base, 1) ms, m the LFO's sine times the depth, so the
    unit never delays by less than 1 ms. Channels beyond two pass unchanged. */
class VibratoUnit : public ModDelayUnitBase
{
public:
    VibratoUnit();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Moves the inputs into the ramps' targets and the tone stages' cutoffs. */
    void updateParameters();

    void setRate (float hz) noexcept { rate = hz; }
    void setDepth (float newDepth) noexcept { depth = newDepth; }
    void setBaseDelay (float milliseconds) noexcept { baseDelay = milliseconds; }
    void setModulationWidth (float milliseconds) noexcept { width = milliseconds; }
    /** Offset of the right channel's LFO, a fraction of a cycle. */
    void setStereoOffset (float offset) noexcept { stereoOffset = offset; }
    /** Cutoffs of the high-pass and low-pass tone stages in Hz (held below Nyquist). */
    void setToneCutoffs (float highPassHz, float lowPassHz) noexcept { highPass = highPassHz; lowPass = lowPassHz; }

    /** Longest delay the memory holds. */
    static constexpr double maximumDelaySeconds = 0.1;
    int getMaximumDelayInSamples() const noexcept { return memory.getMaximumDelayInSamples(); }

private:
    void processPiece (const juce::dsp::AudioBlock<float>& block) noexcept;

    StereoPhaseBlock phases;
    juce::dsp::LookupTableTransform<float> waveform;
    GlideRamp depthRamp { 0.0f };
    std::array<GlideRamp, 2> baseRamps {};
    ToneStagePair tone;
    ModulatedDelayMemory memory;
    juce::AudioBuffer<float> scratch;

    float rate = 1.0f, depth = 0.0f, baseDelay = 4.0f, width = 3.0f, stereoOffset = 0.0f;
    float highPass = 20.0f, lowPass = 20000.0f;
};
