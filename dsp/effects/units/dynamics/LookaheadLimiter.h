#pragma once

#include <juce_dsp/juce_dsp.h>
#include <vector>

/** Look-ahead peak limiter: the signal is delayed by the hold window W while the gain
    already follows the peaks that will leave the delay, so the output stays at or below
    the threshold T. The held peak is the largest level still in the delay (a running
    maximum over the window), the smoothed peak rises with the attack coefficient and falls
    with the release coefficient. Latency: W samples. */
class LookaheadLimiter : public juce::dsp::ProcessorBase
{
public:
    /** 0.01^(1 / (t x rate)): a jump is covered to 99 % in t seconds. A denormal result
        becomes 0.009. */
    class PowerCoefficient
    {
    public:
        void setTime (double seconds) noexcept { time = seconds; update(); }
        void setRate (double newRate) noexcept { rate = newRate; update(); }
        float get() const noexcept { return value; }

    private:
        void update() noexcept;
        double time = 0.001, rate = 44100.0;
        float value = 0.0f;
    };

    /** exp (-1 / (t x rate)): a jump is covered to 63 % in t seconds. A denormal result
        becomes 0.97. */
    class ExpCoefficient
    {
    public:
        void setTime (double seconds) noexcept { time = seconds; update(); }
        void setRate (double newRate) noexcept { rate = newRate; update(); }
        float get() const noexcept { return value; }

    private:
        void update() noexcept;
        double time = 0.1, rate = 44100.0;
        float value = 0.0f;
    };

    LookaheadLimiter();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Threshold T as a linear level, floored at 1e-6. */
    void setThreshold (float linearLevel) noexcept { threshold = juce::jmax (1.0e-6f, linearLevel); }
    /** Release time in ms (63 % of a fall), floored at one sample. */
    void setRelease (float milliseconds) noexcept;
    /** The window W in samples for the rate given to prepare. */
    int getWindow() const noexcept { return window; }
    int getLatencySamples() const noexcept { return window; }

    /** Look-ahead window in seconds. */
    static constexpr double windowSeconds = 0.0015;

private:
    void processPiece (const juce::dsp::AudioBlock<float>& block) noexcept;

    double rate = 44100.0;
    float threshold = 1.0f;
    int window = 66;
    float smoothedPeak = 0.0f;
    // Running maximum: levels in falling order with the sample count at which each came in.
    std::vector<float> holdLevels;
    std::vector<juce::uint32> holdTimes;
    int holdMask = 0, holdHead = 0, holdTail = 0;
    juce::uint32 now = 0;
    float releaseMs = 100.0f;
    PowerCoefficient attack;
    ExpCoefficient release;
    std::vector<std::vector<float>> delay;
    int mask = 0, writeIndex = 0;
    juce::AudioBuffer<float> gains;
    bool dirty = false;
};
