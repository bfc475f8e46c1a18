#pragma once

#include "dsp/effects/parts/StereoPhaseBlock.h"
#include "dsp/common/GlideRamp.h"

#include <array>
#include <juce_dsp/juce_dsp.h>

/** Tremolo whose LFO can be bent from its waveform toward a square and offset between the
    channels: each channel is multiplied by its modulation value (0..1), then by the output
    gain, then mixed with the dry signal. Channels beyond two pass unchanged. */
class ShapedTremoloUnit : public juce::dsp::ProcessorBase
{
public:
    ShapedTremoloUnit();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Waveforms: 0 sine, 1 triangle, 2 falling ramp, 3 rising ramp, each -1..1. */
    static constexpr int numWaveforms = 4;
    /** The value of a waveform at a phase, as the unit reads it. */
    float waveformValue (int index, float phase) const noexcept;
    /** A waveform value o bent by the shape a (held to 0..0.99) and moved onto 0..1. */
    static float shapeValue (float o, float shape) noexcept;

    void setRate (float hz) noexcept { rateRamp.setTargetValue (hz); }
    void setStereoOffset (float offset) noexcept { stereoRamp.setTargetValue (offset); }
    /** Start phase of both channels, a fraction of a cycle. */
    void setPhaseOffset (float offset) noexcept { phases.setPhaseOffset (offset); }
    void setShape (float newShape) noexcept { shapeRamp.setTargetValue (newShape); }
    void setWaveform (int index) noexcept { waveformIndex = juce::jlimit (0, numWaveforms - 1, index); }
    void setGainLinear (float gain) noexcept { outputGain.setGainLinear (gain); }
    /** Wet proportion of the mixer, whose rule is linear: 1 - mix + mix x modulation. */
    void setMix (float proportion) noexcept { mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, proportion)); }

private:
    void processPiece (const juce::dsp::AudioBlock<float>& block) noexcept;

    double sampleRate = 48000.0;
    size_t numChannels = 2;
    size_t maxBlock = 512;
    StereoPhaseBlock phases;
    GlideRamp rateRamp { 1.0f }, stereoRamp { 0.0f }, shapeRamp { 0.0f };
    std::array<juce::dsp::LookupTableTransform<float>, numWaveforms> waveforms;
    int waveformIndex = 0;
    juce::AudioBuffer<float> scratch;
    juce::dsp::Gain<float> outputGain;
    juce::dsp::DryWetMixer<float> mixer;
};
