#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

/** Stereo test signals for holding fast filter kernels to their references, and the measure
    of how far two outputs lie apart. */
namespace FilterTestSignals
{
enum class Kind { noise, sines, steps };

inline const char* nameOf (Kind kind)
{
    return kind == Kind::noise ? "noise" : (kind == Kind::sines ? "sines" : "steps");
}

constexpr Kind allKinds[] { Kind::noise, Kind::sines, Kind::steps };
constexpr double sampleRates[] { 44100.0, 48000.0, 96000.0 };

/** Full-scale uniform noise (different in each channel), two sines (a low loud one and a
    high one, apart in each channel), or steps between +-0.7 that also jump to silence. */
inline juce::AudioBuffer<float> make (Kind kind, double sampleRate, int numSamples, int seed = 1)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    juce::Random random (seed);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; ++i)
        {
            const double t = i / sampleRate;
            float x = 0.0f;

            if (kind == Kind::noise)
                x = random.nextFloat() * 2.0f - 1.0f;
            else if (kind == Kind::sines)
                x = static_cast<float> (0.7 * std::sin (juce::MathConstants<double>::twoPi * (110.0 + 50.0 * channel) * t)
                                        + 0.2 * std::sin (juce::MathConstants<double>::twoPi * (4100.0 + 900.0 * channel) * t));
            else
                x = (i / (300 + 70 * channel)) % 3 == 2 ? 0.0f : ((i / (300 + 70 * channel)) % 3 == 0 ? 0.7f : -0.7f);

            buffer.setSample (channel, i, x);
        }

    return buffer;
}

/** Runs a unit (a processor with process (context)) over a buffer in place in blocks of
    blockSize, settings (unit, block number) before each block. */
template <typename Unit, typename Settings>
void runInBlocks (Unit& unit, juce::AudioBuffer<float>& buffer, int blockSize, Settings&& settings)
{
    juce::dsp::AudioBlock<float> whole (buffer);

    for (int start = 0, block = 0; start < buffer.getNumSamples(); start += blockSize, ++block)
    {
        settings (unit, block);
        auto part = whole.getSubBlock ((size_t) start, (size_t) std::min (blockSize, buffer.getNumSamples() - start));
        unit.process (juce::dsp::ProcessContextReplacing<float> (part));
    }
}

/** The difference's energy relative to the reference's, in dB, over every channel (-300 for
    none). */
inline double differenceDb (const juce::AudioBuffer<float>& reference, const juce::AudioBuffer<float>& fast)
{
    double signal = 0.0, error = 0.0;

    for (int channel = 0; channel < reference.getNumChannels(); ++channel)
        for (int i = 0; i < reference.getNumSamples(); ++i)
        {
            const double r = reference.getSample (channel, i);
            const double d = static_cast<double> (fast.getSample (channel, i)) - r;
            signal += r * r;
            error += d * d;
        }

    return error == 0.0 ? -300.0 : 10.0 * std::log10 (error / std::max (signal, 1.0e-30));
}

/** The largest difference of one sample relative to the reference's RMS, in dB. */
inline double peakDifferenceDb (const juce::AudioBuffer<float>& reference, const juce::AudioBuffer<float>& fast)
{
    double signal = 0.0, peak = 0.0;
    const int numSamples = reference.getNumSamples();

    for (int channel = 0; channel < reference.getNumChannels(); ++channel)
        for (int i = 0; i < numSamples; ++i)
        {
            const double r = reference.getSample (channel, i);
            signal += r * r;
            peak = std::max (peak, std::abs (static_cast<double> (fast.getSample (channel, i)) - r));
        }

    const double rms = std::sqrt (signal / std::max (1, numSamples * reference.getNumChannels()));
    return peak == 0.0 ? -300.0 : 20.0 * std::log10 (peak / std::max (rms, 1.0e-30));
}

/** True when both hold the same bits. */
inline bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        if (std::memcmp (a.getReadPointer (channel), b.getReadPointer (channel), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;

    return true;
}
} // namespace FilterTestSignals
