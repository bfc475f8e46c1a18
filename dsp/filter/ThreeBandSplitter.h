#pragma once

#include <array>
#include <cstddef>

/** The crossover engine's split of a stereo signal into low, mid and high bands: a
    Linkwitz-Riley crossover at the low frequency, then one at the high frequency on each of
    its parts, so the low band passes the high crossover's all-pass too and the bands stay in
    phase. The sections are the framework's LinkwitzRileyFilter, their arithmetic written out
    with both channels, and both upper sections, in the lanes of one register: the same
    samples. */
class ThreeBandSplitter
{
public:
    ThreeBandSplitter() noexcept;

    /** Takes the rate (the cutoffs keep their frequencies) and clears the states. */
    void prepare (double sampleRate) noexcept;
    void reset() noexcept;

    void setLowCutoff (float hz) noexcept;
    void setHighCutoff (float hz) noexcept;
    float getLowCutoff() const noexcept  { return low.cutoff; }
    float getHighCutoff() const noexcept { return high.cutoff; }

    /** Splits n samples of two input channels (the same pointer twice for mono) into the three
        bands' two channels each. Tiny states are flushed afterwards. */
    void process (const float* left, const float* right, float* const* lowBand, float* const* midBand,
                  float* const* highBand, size_t numSamples) noexcept;

private:
    /** A section's coefficients as the framework works them out. */
    struct Coefficients
    {
        void update (double sampleRate) noexcept;
        float cutoff = 2000.0f;
        float g = 0.0f, r2 = 0.0f, h = 0.0f;
    };

    double sampleRate = 44100.0;
    Coefficients low, high;
    // The low section's four states per channel, then the two upper sections' (high part's,
    // low part's), each channel's.
    std::array<std::array<float, 2>, 4> lowStates {};
    std::array<std::array<float, 4>, 4> highStates {};
};
