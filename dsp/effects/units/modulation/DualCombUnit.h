#pragma once

#include <array>
#include <juce_dsp/juce_dsp.h>
#include <vector>

/** Two comb memories per channel, read with first-order all-pass fractional delay and
    coupled by a lattice; comb 1's path saturates through tanh and two one-pole tone stages
    (a high-pass, then a low-pass). With cross feedback each channel's combs are fed from
    the other channel and the right channel's times are detuned (x 1.1 and x 0.9). Two
    channels; further channels pass. */
class DualCombUnit : public juce::dsp::ProcessorBase
{
public:
    struct Range { float minimum, maximum; };

    /** Delay ranges in seconds: off the panel's short one, on its long one, both inside the
        half-second memories. */
    static constexpr Range shortRange { 0.001f, 0.03504f };
    static constexpr Range longRange { 0.001f, 0.30032f };
    /** Cutoff of the time smoother's two one-pole stages. */
    static constexpr double timeSmootherHz = 10.0;
    static constexpr int maxChannels = 2;

    DualCombUnit();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    // Inputs, applied at the next process.
    float time1 = 0.3f, time2 = 0.0f;        // 0..1 within the ranges
    bool long1 = false, long2 = false;
    bool crossFeedback = false;
    void setFeedback (float v) noexcept;     // 0..1: drive 0.3 + 0.699 v^0.3
    void setCoupling (float o) noexcept;     // lattice coefficient 0..1
    void setToneCutoffs (float highPassHz, float lowPassHz) noexcept;
    void setOutputGainDecibels (float db) noexcept { outputGain.setGainDecibels (db); }
    void setMix (float mix) noexcept;

    /** The delay in seconds that a time input gives in a range. */
    static float delaySeconds (float t, bool longRangeOn) noexcept;
    size_t getMemoryBytes() const noexcept;

private:
    struct CombMemory
    {
        std::array<std::vector<float>, maxChannels> buffer;
        int size = 1;
        std::array<int, maxChannels> write {};
        std::array<float, maxChannels> cachedTime {};
        std::array<int, maxChannels> L {};
        std::array<float, maxChannels> C {};
        std::array<float, maxChannels> previous {};
        float rate = 48000.0f;

        void prepare (double sampleRate);
        void clear() noexcept;
        /** Reads channel c at T seconds, then writes x. */
        float readThenWrite (int c, float T, float x) noexcept;
    };

    struct OnePole
    {
        float G = 0.0f;
        std::array<float, maxChannels> s {};
        float lowPass (int c, float x) noexcept
        {
            const float v = (x - s[(size_t) c]) * G;
            const float y = v + s[(size_t) c];
            s[(size_t) c] = y + v;
            return y;
        }
    };

    void smoothTimes (int numSamples) noexcept;

    double sampleRate = 48000.0;
    juce::AudioBuffer<float> timeBlock;
    float smootherK = 0.0f;
    std::array<std::array<float, 2>, 2> smootherState {};
    juce::SmoothedValue<float> feedbackRamp { 0.5f }, couplingRamp { 0.5f };
    CombMemory comb1, comb2;
    OnePole stageA, stageB;
    float highPassHz = 120.0f, lowPassHz = 13000.0f;
    std::array<float, maxChannels> a {}, b {};
    juce::dsp::Gain<float> outputGain;
    juce::dsp::DryWetMixer<float> mixer;
};
