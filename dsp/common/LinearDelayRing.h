#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>

/** One channel of the framework's DelayLine with linear interpolation, written out inline:
    a sample pushed and the delayed one read in one call, the same samples as pushSample then
    popSample, without a division a sample. Holds maximumDelay + 1 samples (at least four),
    the newest at its position and older ones above it; sized in setMaximumDelay only. As the
    framework's buffer, its memory starts as zero pages and a clear memory is not cleared
    again, so a long line costs nothing until it is written. */
class LinearDelayRing
{
public:
    /** Sizes the memory and clears it, as the framework's setMaximumDelayInSamples does. */
    void setMaximumDelay (int maximumDelay)
    {
        size = juce::jmax (4, maximumDelay + 1);
        memory.allocate ((size_t) size, true);
        written = false;
        position = 0;
    }

    /** The longest delay it reads. */
    int getMaximumDelay() const noexcept { return size - 1; }

    /** Silence in the memory; the position back to its start. */
    void clear() noexcept
    {
        if (written)
            std::fill (memory.get(), memory.get() + size, 0.0f);

        written = false;
        position = 0;
    }

    /** The delay for the reads that follow, held to 0..maximum (popSample's setDelay). */
    void setDelay (float delay) noexcept
    {
        const float held = juce::jlimit (0.0f, static_cast<float> (size - 1), delay);
        whole = static_cast<int> (held); // held >= 0: the framework's floor
        fraction = held - static_cast<float> (whole);
    }

    /** Writes x, then reads the sample the delay back, interpolated, and moves on. */
    float pushAndRead (float x) noexcept
    {
        float* data = memory.get();
        data[position] = x;
        written = true;
        // Both below twice the size: the framework's wrap by % is one subtraction.
        int index1 = position + whole, index2 = index1 + 1;
        if (index2 >= size)
        {
            index1 = index1 >= size ? index1 - size : index1;
            index2 -= size;
        }

        const float value1 = data[index1], value2 = data[index2];
        position = position == 0 ? size - 1 : position - 1;
        return value1 + fraction * (value2 - value1);
    }

private:
    juce::HeapBlock<float> memory { 4, true };
    bool written = false;
    int size = 4;
    int position = 0;
    int whole = 0;
    float fraction = 0.0f;
};
