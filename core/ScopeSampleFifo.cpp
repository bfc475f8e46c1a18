/*
 * Passes one channel of samples from a single writer to a single reader through a ring buffer.
 * reset and readBlock exclude each other through resizeLock, but write does not take it, so reset
 * must not run during a write.
 */
#include "core/ScopeSampleFifo.h"

ScopeSampleFifo::ScopeSampleFifo (int initialCapacity)
    : fifo (initialCapacity), samples (1, initialCapacity)
{
    samples.clear();
}

void ScopeSampleFifo::reset (int newCapacity)
{
    // The display may be reading on the message thread while a host prepares on another.
    const juce::SpinLock::ScopedLockType lock (resizeLock);
    fifo.setTotalSize (newCapacity);
    fifo.reset();

    if (samples.getNumSamples() != newCapacity)
        samples.setSize (1, newCapacity);

    samples.clear();
}

int ScopeSampleFifo::write (const float* source, int numSamples) noexcept
{
    // Samples beyond the free space are dropped, and the return value tells how many fitted. The
    // ring keeps one slot empty, so a capacity of 512 holds 511.
    const auto scope = fifo.write (juce::jmin (numSamples, fifo.getFreeSpace()));

    if (scope.blockSize1 > 0)
        samples.copyFrom (0, scope.startIndex1, source, scope.blockSize1);
    // The second part continues at the ring's start: with capacity 8, four samples from index 6
    // fill 6, 7, 0 and 1.
    if (scope.blockSize2 > 0)
        samples.copyFrom (0, scope.startIndex2, source + scope.blockSize1, scope.blockSize2);

    return scope.blockSize1 + scope.blockSize2;
}

bool ScopeSampleFifo::readBlock (juce::AudioBuffer<float>& destination, int numSamples) noexcept
{
    // Only tries the lock, so a read during a resize fails at once. A failed read consumes nothing
    // and leaves the destination untouched.
    const juce::SpinLock::ScopedTryLockType lock (resizeLock);
    if (! lock.isLocked() || numSamples <= 0 || fifo.getNumReady() < numSamples
        || destination.getNumSamples() < numSamples)
        return false;

    const auto scope = fifo.read (numSamples);
    const int channels = juce::jmin (samples.getNumChannels(), destination.getNumChannels());

    for (int channel = channels; --channel >= 0;)
    {
        if (scope.blockSize1 > 0)
            destination.copyFrom (channel, 0, samples, channel, scope.startIndex1, scope.blockSize1);
        if (scope.blockSize2 > 0)
            destination.copyFrom (channel, scope.blockSize1, samples, channel, scope.startIndex2, scope.blockSize2);
    }

    return true;
}
