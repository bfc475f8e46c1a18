#pragma once

#include <cstddef>
#include <vector>

/** Delay memories of the modulated delays, one ring per channel, read at a new fractional
    delay for every sample with linear interpolation: after push (x[n]), read (d) gives
    x[n - k] + f (x[n - k - 1] - x[n - k]) for k = floor (d), f = d - k, as
    juce::dsp::DelayLine with linear interpolation does. Its rings hold exactly the longest
    delay plus the interpolation's neighbour (no power-of-two rounding), and a read wraps
    with a compare instead of a division. */
class ModulatedDelayMemory
{
public:
    /** Allocates numChannels rings for delays up to maximumDelay samples and clears them. */
    void prepare (int numChannels, int maximumDelay);
    /** Silence in every ring. */
    void reset() noexcept;

    /** The longest delay a read delivers; longer ones are clamped to it. */
    int getMaximumDelayInSamples() const noexcept { return maximumDelay; }
    /** Bytes of the rings. */
    std::size_t getMemoryBytes() const noexcept { return storage.size() * sizeof (float); }

    void push (int channel, float sample) noexcept
    {
        auto& w = writeIndex[(std::size_t) channel];
        w = w + 1 == size ? 0 : w + 1;
        storage[(std::size_t) (channel * size + w)] = sample;
    }

    /** The sample d samples behind the last one pushed, d clamped to 0..maximum. */
    float read (int channel, float delay) const noexcept
    {
        const float d = delay < 0.0f ? 0.0f : (delay > maxDelayFloat ? maxDelayFloat : delay);
        const int whole = static_cast<int> (d);
        const float fraction = d - static_cast<float> (whole);
        const float* ring = storage.data() + channel * size;
        int newer = writeIndex[(std::size_t) channel] - whole;
        newer += newer < 0 ? size : 0;
        const int older = newer == 0 ? size - 1 : newer - 1;
        return ring[newer] + fraction * (ring[older] - ring[newer]);
    }

private:
    std::vector<float> storage;
    std::vector<int> writeIndex;
    int size = 2;
    int maximumDelay = 0;
    float maxDelayFloat = 0.0f;
};
