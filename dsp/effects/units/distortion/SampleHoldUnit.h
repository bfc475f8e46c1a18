#pragma once

#include <array>
#include <juce_dsp/juce_dsp.h>

/** Sample-rate reducer: holds each taken sample until the hold rate (in Hz relative to
    44100, gliding over 50 ms) asks for the next one, so a rate r takes a new sample every
    44100 / r processed samples; 44100 passes the signal unchanged. Each channel keeps its
    own counter, so the channels are held at the same instants. Channels beyond two pass. */
class SampleHoldUnit : public juce::dsp::ProcessorBase
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Hold rate in Hz relative to 44100, held to 1..44100. */
    void setRate (int hertz) noexcept;

    static constexpr int fullRate = 44100;

private:
    /** A linear ramp over whole numbers: it steps for its length, then lands on the target. */
    struct IntegerRamp
    {
        int current = fullRate, target = fullRate, countdown = 0, step = 0;

        void setTarget (int newTarget, int length) noexcept;
        int next() noexcept;
        bool isIdle() const noexcept { return countdown == 0; }
    };

    double rate = 44100.0;
    int rampLength = 2205;
    std::array<IntegerRamp, 2> ramps;
    std::array<float, 2> held {};
    std::array<int, 2> counters {};
};
