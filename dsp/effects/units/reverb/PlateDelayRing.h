#pragma once

#include <cmath>
#include <vector>

/** A one-channel ring of samples for the plate's allpasses and tank delays: write one
    sample per step, read whole or fractional distances behind the writer (distance d is
    the sample written d steps ago). Its length is a power of two, at least the largest
    distance asked for plus two, so an interpolated read never leaves it. */
class PlateDelayRing
{
public:
    /** Sizes the ring for distances up to maxDistance (plus the interpolation's neighbour)
        and clears it. */
    void allocate (int maxDistance)
    {
        size_t size = 4;
        while (size < (size_t) maxDistance + 2)
            size <<= 1;

        samples.assign (size, 0.0f);
        mask = size - 1;
        writeIndex = 0;
    }

    void clear() noexcept { std::fill (samples.begin(), samples.end(), 0.0f); }

    float read (int distance) const noexcept { return samples[(writeIndex - (size_t) distance) & mask]; }

    /** s[k] + (s[k + 1] - s[k]) f for k = floor (x), f = x - k. */
    float readInterpolated (float distance) const noexcept
    {
        const auto whole = static_cast<int> (distance);
        const float fraction = distance - static_cast<float> (whole);
        const float a = read (whole);
        return a + (read (whole + 1) - a) * fraction;
    }

    void write (float sample) noexcept
    {
        samples[writeIndex] = sample;
        writeIndex = (writeIndex + 1) & mask;
    }

    /** Samples held, for reports of memory use. */
    size_t getSize() const noexcept { return samples.size(); }

private:
    std::vector<float> samples;
    size_t mask = 0;
    size_t writeIndex = 0;
};
