#pragma once

#include <juce_dsp/juce_dsp.h>

/** What a bypassed plug-in gives the host: its input delayed by the latency the host
    compensates, so a bypassed track stays in line with the others.

    It hears every piece of input, bypassed or not, so its memory always holds the samples
    that are inside the plug-in: switching to the delayed input, or back to the processed
    output, neither drops nor repeats a sample, and a delay that changes reads the input as
    it was. The memory is a ring of the last maximumDelay + maximumPush samples of each
    channel; push() stores input (a piece, or several in one go) before the processing
    overwrites it, and read() writes a piece of it, delayed, over the processed samples. */
class BypassDelay
{
public:
    /** Sizes the memory for delays up to maximumDelay samples and pushes of up to
        maximumPush samples; then reset(). */
    void prepare (int numChannels, int maximumDelay, int maximumPush);

    /** Forgets the past: what follows comes out behind silence. */
    void reset() noexcept;

    /** Stores input of at most maximumPush samples. */
    void push (const juce::dsp::AudioBlock<const float>& input) noexcept;

    /** Writes the samples of the last push that end newerSamples before its end (by
        default its last ones), delayed by `delay` samples (held to 0..maximumDelay), into
        an output of their length. */
    void read (const juce::dsp::AudioBlock<float>& output, int delay, int newerSamples = 0) const noexcept;

private:
    juce::AudioBuffer<float> memory;
    int writePosition = 0; // where the next push goes
    int maximumDelay = 0;
    int maximumPush = 0;
};
