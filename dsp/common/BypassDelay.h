#pragma once

#include <juce_dsp/juce_dsp.h>

/** What a bypassed plug-in gives the host: its input delayed by the latency the host
    compensates, so a bypassed track stays in line with the others.

    It hears every piece of input, bypassed or not, so its memory always holds the samples
    that are inside the plug-in: switching to the delayed input, or back to the processed
    output, neither drops nor repeats a sample, and a delay that changes reads the input as
    it was. The memory is a ring of the last maximumDelay + maximumPiece samples of each
    channel; push() stores a piece before the processing overwrites it, and read() writes
    that same piece's delayed samples over the processed ones. */
class BypassDelay
{
public:
    /** Sizes the memory for delays up to maximumDelay samples and pieces of up to
        maximumPiece samples; then reset(). */
    void prepare (int numChannels, int maximumDelay, int maximumPiece);

    /** Forgets the past: what follows comes out behind silence. */
    void reset() noexcept;

    /** Stores a piece of input of at most maximumPiece samples. */
    void push (const juce::dsp::AudioBlock<const float>& input) noexcept;

    /** Writes the piece pushed last, delayed by `delay` samples (held to 0..maximumDelay),
        into an output of the same length. */
    void read (const juce::dsp::AudioBlock<float>& output, int delay) const noexcept;

private:
    juce::AudioBuffer<float> memory;
    int writePosition = 0; // where the next piece goes
    int maximumDelay = 0;
    int maximumPiece = 0;
};
