/*
 * Lends out audio buffers from a shared pool that starts with ten stereo entries of 44100 samples.
 * getBuffer looks for a free entry that is big enough, then for one it can resize, and adds a new
 * one only when all are in use. The inUse flag, changed under the lock, decides who owns an entry
 * until releaseBuffer clears it.
 */
#include "base/BufferCache.h"

JUCE_IMPLEMENT_SINGLETON (BufferCache)

BufferCache::BufferCache()
{
    for (int i = 0; i < 10; ++i)
    {
        auto* entry = buffers.add (new CachedBuffer());
        entry->buffer.setSize (2, 44100);
        entry->requestedChannels = 2;
        entry->requestedSamples = 44100;
    }
}

BufferCache::~BufferCache()
{
    clearSingletonInstance();
    clear();
}

CachedBuffer* BufferCache::getBuffer (int numChannels, int numSamples)
{
    numChannels = juce::jmax (1, numChannels);
    numSamples = juce::jmax (1, numSamples);

    CachedBuffer* toResize = nullptr;
    {
        const juce::ScopedLock scope (lock);

        for (auto* entry : buffers)
        {
            // inUse is tested first, so the size of an entry being resized outside the lock is not
            // read here.
            if (! entry->inUse && entry->buffer.getNumChannels() >= numChannels
                && entry->buffer.getNumSamples() >= numSamples)
            {
                entry->inUse = true;
                entry->requestedChannels = numChannels;
                entry->requestedSamples = numSamples;
                return entry;
            }
        }

        for (auto* entry : buffers)
        {
            if (! entry->inUse)
            {
                // The resize sets both dimensions: a free 2 x 44100 entry asked for 4 x 512
                // becomes 4 x 512.
                toResize = entry;
                break;
            }
        }

        if (toResize == nullptr)
        {
            auto* entry = buffers.add (new CachedBuffer());
            entry->inUse = true;
            entry->requestedChannels = numChannels;
            entry->requestedSamples = numSamples;
            entry->buffer.setSize (numChannels, numSamples);
            return entry;
        }

        toResize->inUse = true;
        toResize->requestedChannels = numChannels;
        toResize->requestedSamples = numSamples;
    }

    // Already marked in use, so the (slow) reallocation can happen outside the lock.
    toResize->buffer.setSize (numChannels, numSamples);
    return toResize;
}

void BufferCache::releaseBuffer (CachedBuffer* buffer)
{
    const juce::ScopedLock scope (lock);
    if (buffer != nullptr)
        buffer->inUse = false;
}

void BufferCache::clear()
{
    const juce::ScopedLock scope (lock);
    // Removing from the end spares shifting the remaining entries.
    for (int i = buffers.size(); --i >= 0;)
        buffers.remove (i);
}

int BufferCache::getNumBuffers() const
{
    const juce::ScopedLock scope (lock);
    return buffers.size();
}
