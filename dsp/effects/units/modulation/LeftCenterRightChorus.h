#pragma once

#include "dsp/effects/parts/ModDelayUnitBase.h"
#include "dsp/effects/parts/ModulatedDelayMemory.h"
#include "dsp/effects/parts/ToneStagePair.h"
#include "dsp/common/GlideRamp.h"
#include "dsp/common/PhaseRamp.h"

#include <array>
#include <juce_dsp/juce_dsp.h>

/** Three-voice chorus: a centre voice fed with 0.7 (left + right) and a left and a right
    voice fed with their own channels, each swept by one LFO through its own waveform (sines a
    third of a cycle apart) and read with a fixed offset of 0, -23 and +37 samples. The
    centre voice goes to both outputs on top of the left and right voices; the sum is scaled
    by 0.71. No feedback. Channels beyond two pass unchanged. */
class LeftCenterRightChorus : public ModDelayUnitBase
{
public:
    LeftCenterRightChorus();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    void updateParameters();

    enum Voice { centre = 0, left = 1, right = 2 };

    void setRate (float hz) noexcept { rate = hz; }
    void setDepth (int voice, float newDepth) noexcept { depths[(size_t) juce::jlimit (0, 2, voice)] = newDepth; }
    void setBaseDelay (float milliseconds) noexcept { baseDelay = milliseconds; }
    /** Mix input 0..2: the wet proportion is half of it, clamped to 0..1. */
    void setMix (float newMix) noexcept;
    void setToneCutoffs (float highPassHz, float lowPassHz) noexcept { highPass = highPassHz; lowPass = lowPassHz; }

    /** Modulation width w in ms: a voice's delay is max (1, w x value + base) ms. */
    static constexpr float modulationWidthMs = 5.0f;
    static constexpr double maximumDelaySeconds = 0.05;
    static constexpr std::array<int, 3> readOffsets { 0, -23, 37 };
    int getMaximumDelayInSamples() const noexcept { return memory.getMaximumDelayInSamples(); }

private:
    void processPiece (const juce::dsp::AudioBlock<float>& block) noexcept;

    PhaseRamp phaseRamp;
    std::array<juce::dsp::LookupTableTransform<float>, 3> waveforms;
    std::array<GlideRamp, 3> depthRamps {};
    GlideRamp baseRamp { 0.0f };   // the voices share the base delay
    ToneStagePair tone;
    ModulatedDelayMemory memory;
    juce::dsp::DryWetMixer<float> mixer;
    juce::AudioBuffer<float> scratch;

    float rate = 1.0f, baseDelay = 7.0f, mix = 2.0f, highPass = 20.0f, lowPass = 20000.0f;
    std::array<float, 3> depths { 0.5f, 0.5f, 0.5f };
    bool mixerUsed = false;
};
