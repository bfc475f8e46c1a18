#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Single-writer (audio thread), single-reader (message thread) queue of mono samples
    for the scope display. */
class ScopeSampleFifo
{
public:
    explicit ScopeSampleFifo (int initialCapacity = 128);

    /** Empties the queue and sizes it to hold capacity - 1 samples. Called from
        prepareToPlay, never from processBlock. */
    void reset (int newCapacity);

    /** Writer side: appends as many of the samples as fit; returns how many were taken. */
    int write (const float* source, int numSamples) noexcept;

    /** Reader side: reads exactly numSamples into channel 0.. of the destination, or
        nothing when fewer are ready (or while the queue is being resized). */
    bool readBlock (juce::AudioBuffer<float>& destination, int numSamples) noexcept;

    int getCapacity() const noexcept { return fifo.getTotalSize(); }
    int getNumReady() const noexcept { return fifo.getNumReady(); }

private:
    juce::AbstractFifo fifo;
    juce::AudioBuffer<float> samples;
    juce::SpinLock resizeLock;
};
