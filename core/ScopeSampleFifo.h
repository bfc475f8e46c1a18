#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Single-writer, single-reader queue of mono samples from the audio thread to the
    scope display. */
class ScopeSampleFifo
{
public:
    explicit ScopeSampleFifo (int initialCapacity = 128);

    /** Empties the queue and resizes it to hold capacity - 1 samples. Not real-time safe. */
    void reset (int newCapacity);

private:
    juce::AbstractFifo fifo;
    juce::AudioBuffer<float> samples;
};
