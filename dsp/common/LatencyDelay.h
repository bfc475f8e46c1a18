#pragma once

#include <juce_dsp/juce_dsp.h>

/** Delays audio by a whole number of samples, block by block, to line one signal path up
    with another path's latency. It keeps only the last `delay` samples of each channel, so
    remembering a block (push) costs a copy of at most that many samples per channel.
    Channels beyond those prepared pass undelayed. */
class LatencyDelay
{
public:
    /** Sizes the memory for delays up to maximumDelay samples; the delay becomes 0. */
    void prepare (int numChannels, int maximumDelay);

    /** Sets the delay (clamped to 0..maximum). The newest remembered samples stay; a longer
        delay reads silence before them. */
    void setDelay (int samples) noexcept;
    int getDelay() const noexcept { return delay; }
    int getMaximumDelay() const noexcept { return maximumDelay; }

    /** Forgets the past: the next block comes out behind silence. */
    void reset() noexcept;

    /** Delays a block in place. */
    void process (const juce::dsp::AudioBlock<float>& block) noexcept;

    /** Writes the input, delayed, into an output of the same size: the input itself or memory
        apart from it. */
    void process (const juce::dsp::AudioBlock<const float>& input, const juce::dsp::AudioBlock<float>& output) noexcept;

    /** Remembers a block without writing it out, for the blocks that follow. */
    void push (const juce::dsp::AudioBlock<const float>& input) noexcept;

private:
    /** The memory after a block of n samples: the last `delay` samples of history then input. */
    void remember (size_t channel, const float* input, int numSamples) noexcept;
    /** process() for an output in another buffer than the input. */
    void delayInto (size_t channel, const float* input, float* output, int numSamples) noexcept;
    /** Makes the memory that remember() worked out the current one. */
    void keepRemembered (size_t channel) noexcept;

    juce::AudioBuffer<float> history, nextHistory; // oldest sample first, `delay` of them
    int delay = 0;
    int maximumDelay = 0;
};
