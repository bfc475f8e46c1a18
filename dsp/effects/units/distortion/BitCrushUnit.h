#pragma once

#include <array>
#include <juce_dsp/juce_dsp.h>

/** Re-quantiser with three noise-shaping modes: 0 first-order error feedback with dither
    (inputs below 0.005 count as silence), 1 second-order error feedback without dither
    (below 0.009 silence), 2 plain rounding to a step with dither. The quality input (0..1)
    picks the number of levels L (modes 0, 1) and the step S (mode 2) through two tables;
    an input and an output gain surround the quantiser. Channels beyond two pass. */
class BitCrushUnit : public juce::dsp::ProcessorBase
{
public:
    BitCrushUnit();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    void setMode (int newMode) noexcept { mode = juce::jlimit (0, 2, newMode); }
    void setQuality (float position) noexcept { quality.setTargetValue (position); }
    void setInputGainDecibels (float decibels) noexcept { inputGain.setGainDecibels (decibels); }
    void setOutputGainDecibels (float decibels) noexcept { outputGain.setGainDecibels (decibels); }

    /** Levels L of a quality position (at least 1) and the step S (above 0). */
    float levelsFor (float position) const noexcept;
    float stepFor (float position) const noexcept;

    /** Amplitude of the dither: about one step of a 16-bit signal. */
    static constexpr float ditherAmplitude = 1.526e-5f;

private:
    void processPiece (const juce::dsp::AudioBlock<float>& block) noexcept;
    void leakWhenQuiet (float& v1, float& v2, float y) const noexcept;

    /** The quiet-passage leak acts once per this many samples, on a grid kept across calls. */
    static constexpr int leakInterval = 512;

    int mode = 0;
    double rate = 44100.0;
    juce::SmoothedValue<float> quality { 1.0f };
    juce::dsp::LookupTableTransform<float> levelTable, stepTable;
    juce::dsp::Gain<float> inputGain, outputGain;
    std::array<float, 2> s1 {}, s2 {}, previous {};
    int leakPhase = 0;
    juce::AudioBuffer<float> noise;
    // A fixed seed: the same input gives the same output, render after render.
    juce::Random random { 0x6c66 };
};
