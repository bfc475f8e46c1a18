#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

/** Renders kept as files of little-endian floats, and how far a new render lies from one. */
namespace GoldenRender
{
inline std::vector<float> read (const juce::File& file)
{
    juce::MemoryBlock data;
    if (! file.loadFileAsData (data))
        return {};

    std::vector<float> values (data.getSize() / sizeof (float));
    for (size_t i = 0; i < values.size(); ++i)
    {
        const auto bits = juce::ByteOrder::littleEndianInt (static_cast<const char*> (data.getData()) + i * sizeof (float));
        std::memcpy (&values[i], &bits, sizeof (float));
    }
    return values;
}

inline void write (const juce::File& file, const std::vector<float>& values)
{
    juce::MemoryOutputStream out;
    for (float v : values)
        out.writeFloat (v); // little-endian
    file.replaceWithData (out.getData(), out.getDataSize());
}

/** A render's kept frames: every so many of each block's, left and right apart. */
struct KeptFrames
{
    void keep (const juce::AudioBuffer<float>& block, int every)
    {
        for (int i = 0; i < block.getNumSamples(); i += every)
        {
            left.push_back (block.getSample (0, i));
            right.push_back (block.getSample (1, i));
        }
    }

    /** The left frames, then the right. */
    std::vector<float> joined() const
    {
        auto all = left;
        all.insert (all.end(), right.begin(), right.end());
        return all;
    }

    std::vector<float> left, right;
};

/** Mean square of the values. */
inline double power (const std::vector<float>& values)
{
    double sum = 0.0;
    for (float v : values)
        sum += static_cast<double> (v) * v;
    return values.empty() ? 0.0 : sum / static_cast<double> (values.size());
}

/** The difference's energy relative to the reference's, in dB (-300 for none). */
inline double errorDb (const std::vector<float>& reference, const std::vector<float>& rendered)
{
    double signal = 0.0, error = 0.0;
    for (size_t i = 0; i < reference.size() && i < rendered.size(); ++i)
    {
        signal += static_cast<double> (reference[i]) * reference[i];
        const double d = static_cast<double> (rendered[i]) - reference[i];
        error += d * d;
    }

    return error == 0.0 ? -300.0 : 10.0 * std::log10 (error / std::max (signal, 1.0e-30));
}
} // namespace GoldenRender
