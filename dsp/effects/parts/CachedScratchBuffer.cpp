/*
 * Borrows a buffer from the shared cache and shows it through a view; acquire and the destructor
 * both go through release.
 */
#include "dsp/effects/parts/CachedScratchBuffer.h"

CachedScratchBuffer::~CachedScratchBuffer()
{
    release();
}

void CachedScratchBuffer::acquire (int numChannels, int numSamples)
{
    release();

    auto* cache = BufferCache::getInstance();
    entry = cache->getBuffer (numChannels, numSamples);
    view.setDataToReferTo (entry->buffer.getArrayOfWritePointers(), entry->requestedChannels, entry->requestedSamples);
    view.clear();
}

void CachedScratchBuffer::release()
{
    if (entry == nullptr)
        return;

    // At shutdown the cache may already be gone, and its buffers with it.
    if (auto* cache = BufferCache::getInstanceWithoutCreating())
        cache->releaseBuffer (entry);

    // Cleared even when the cache is gone, so a second release returns early and never gives the
    // same entry back twice.
    entry = nullptr;
    view = juce::AudioBuffer<float>();
}
