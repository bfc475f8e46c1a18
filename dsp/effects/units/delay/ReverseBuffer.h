#pragma once

#include <juce_dsp/juce_dsp.h>

/** Plays the signal entering a delay backwards: one second of memory written forwards and
    read backwards, the two positions meeting twice a second where a window silences the
    jump. Up to two channels; further channels pass untouched. */
class ReverseBuffer
{
public:
    ReverseBuffer();

    /** One second of memory (the rate truncated to whole samples) per channel. */
    void prepare (const juce::dsp::ProcessSpec& spec);
    /** Clears the memory and starts writing at its beginning. */
    void reset() noexcept;
    /** Reverses channels 0 and 1 of the block in place. */
    void process (const juce::dsp::AudioBlock<float>& block) noexcept;

    /** The window over one memory length: 0 at 0, 0.5 and 1, close to 1 elsewhere. */
    static float windowShape (float x) noexcept;

    int getLength() const noexcept { return length; }
    size_t getMemoryBytes() const noexcept;

    static constexpr int maxChannels = 2;

private:
    juce::AudioBuffer<float> memory;
    juce::dsp::LookupTableTransform<float> window;
    int length = 1;
    float inverseLength = 1.0f;
    int writePosition = 0;
};
