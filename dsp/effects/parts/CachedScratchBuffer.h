#pragma once

#include "base/BufferCache.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** A scratch buffer borrowed from the process-wide buffer cache: a view of exactly the
    requested channels and samples over a cached buffer, given back when the holder lets go.
    acquire takes the cache's lock and may allocate, so it belongs in prepare; using the view
    afterwards neither locks nor allocates. */
class CachedScratchBuffer
{
public:
    CachedScratchBuffer() = default;
    ~CachedScratchBuffer();

    /** Gives back any buffer held, takes the first free cached buffer of at least this size
        and clears the view. */
    void acquire (int numChannels, int numSamples);
    /** Gives the buffer back; the view becomes empty. */
    void release();

    juce::AudioBuffer<float>& getBuffer() noexcept { return view; }
    int getNumChannels() const noexcept { return view.getNumChannels(); }
    int getNumSamples() const noexcept { return view.getNumSamples(); }
    bool isHeld() const noexcept { return entry != nullptr; }

private:
    CachedBuffer* entry = nullptr;
    juce::AudioBuffer<float> view;

    JUCE_DECLARE_NON_COPYABLE (CachedScratchBuffer)
};
