#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

/** One reusable audio buffer of the cache. A holder uses only the requested channels and
    samples, and gives it back with BufferCache::releaseBuffer. */
struct CachedBuffer
{
    juce::AudioBuffer<float> buffer;
    bool inUse = false;
    int requestedChannels = 0;
    int requestedSamples = 0;
};

/** Process-wide pool of audio buffers, so displays can work on blocks without allocating
    each time. Safe to use from any thread. */
class BufferCache : private juce::DeletedAtShutdown
{
public:
    ~BufferCache() override;

    /** A buffer of at least the given size, marked in use. Never null. */
    CachedBuffer* getBuffer (int numChannels, int numSamples);

    /** Gives a buffer back to the pool. */
    void releaseBuffer (CachedBuffer* buffer);

    /** Deletes every buffer. */
    void clear();

    int getNumBuffers() const;

    // getInstance(): the cache, created on first use under a global lock. It is never null:
    // the constructor never asks for the instance, so creation cannot recurse.
    JUCE_DECLARE_SINGLETON (BufferCache, false)

private:
    BufferCache();

    juce::CriticalSection lock;
    juce::OwnedArray<CachedBuffer> buffers;
};
