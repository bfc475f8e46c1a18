#pragma once

#include <array>
#include <juce_dsp/juce_dsp.h>

/** A feedback comb tuned to a note: a memory one period long whose output re-enters through
    a 50 Hz high-pass (which keeps offsets out of the loop) and a one-pole damping low-pass,
    with the gain that makes the note ring for its decay time. Its output is the resonator
    signal alone. The period is corrected by the loop filters' phase at the note, so the
    loop rings at the note. Up to two channels; further channels pass. */
class CombResonatorUnit : public juce::dsp::ProcessorBase
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Note in semitones (21 is 440 Hz; fractions tune between notes). */
    void setNote (float note) noexcept;
    /** Decay 0..1: the note falls by 60 dB in (1.5 x decay)^0.7 s. */
    void setDecay (float decay) noexcept;
    /** Colour 0..0.99: the damping low-pass's weight of the previous feedback value. */
    void setColour (float colour) noexcept;

    float getFrequency() const noexcept { return frequency; }
    /** Period in samples, loop filters' phase included. */
    double getTargetDelay() const noexcept { return targetDelay; }
    float getFeedbackGain() const noexcept { return gain; }
    /** Time to fall by 60 dB for a decay input. */
    static float ringSeconds (float decay) noexcept;
    size_t getMemoryBytes() const noexcept;

    static constexpr int maxChannels = 2;
    static constexpr double memorySeconds = 1.5;
    static constexpr double loopHighPassHz = 50.0;
    static constexpr double delaySmootherHz = 2.0;

private:
    void updateTuning() noexcept;

    double sampleRate = 44100.0;
    int preparedChannels = 0;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> memory;
    double smootherG = 0.0;
    float loopG = 0.0f;
    std::array<double, maxChannels> smootherState {};
    std::array<float, maxChannels> loopState {};
    std::array<float, maxChannels> feedback {};
    float frequency = 130.8128f;
    float note = 0.0f;
    bool noteSet = false;
    double targetDelay = 1.0;
    float decayInput = 0.5f;
    float gain = 0.0f;
    float colour = 0.0f;
    bool smootherPrimed = false;
};
