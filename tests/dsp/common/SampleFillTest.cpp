#include "dsp/common/SampleFill.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include <vector>

// The fills run four vector steps a turn, with the steps and samples left over before and
// after: at every length and start, each sample must be what the one-sample expression gives,
// and nothing past the end may move, also where the source is the samples themselves.
TEST (SampleFill, EveryLengthAndStartGivesEachSamplesOwnResult)
{
    constexpr int maxLength = 80, room = 8;
    juce::Random random (3);
    std::vector<float> input (maxLength + room), source (maxLength + room), expected, samples;
    for (size_t i = 0; i < input.size(); ++i)
    {
        input[i] = (random.nextFloat() - 0.5f) * 4.0f;
        source[i] = (random.nextFloat() - 0.5f) * 4.0f;
    }

    const float value = -0.7f, lo = -1.0f, hi = 1.25f;

    struct Row
    {
        const char* name;
        std::function<void (float*, const float*, int)> fill;
        std::function<float (float, float)> one; // (sample, source sample)
    };

    const Row rows[] {
        { "fill", [&] (float* s, const float*, int n) { fillSamples (s, value, n); }, [&] (float, float) { return value; } },
        { "scale", [&] (float* s, const float*, int n) { scaleSamples (s, value, n); }, [&] (float x, float) { return x * value; } },
        { "scale by gains", [] (float* s, const float* g, int n) { scaleSamples (s, g, n); }, [] (float x, float g) { return x * g; } },
        { "add scaled", [&] (float* s, const float* g, int n) { addScaledSamples (s, g, value, n); },
          [&] (float x, float g) { return x + g * value; } },
        { "multiply by scaled", [&] (float* s, const float* g, int n) { multiplyByScaledSamples (s, g, value, n); },
          [&] (float x, float g) { return x * (g * value); } },
        { "copy scaled", [&] (float* s, const float* g, int n) { copyScaledSamples (s, g, value, n); },
          [&] (float, float g) { return g * value; } },
        { "clip", [&] (float* s, const float*, int n) { clipSamples (s, lo, hi, n); },
          [&] (float x, float) { const float upper = x < hi ? x : hi; return upper > lo ? upper : lo; } },
    };

    for (const auto& row : rows)
        for (int start = 0; start < 4; ++start)
            for (int n = 0; n <= maxLength; ++n)
                for (bool inPlace : { false, true }) // the source may be the samples themselves
                {
                    samples = input;
                    expected = input;
                    const auto& from = inPlace ? input : source;
                    for (int i = 0; i < n; ++i)
                        expected[(size_t) (start + i)] = row.one (input[(size_t) (start + i)], from[(size_t) (start + i)]);

                    row.fill (samples.data() + start, (inPlace ? samples : source).data() + start, n);
                    ASSERT_EQ (std::memcmp (samples.data(), expected.data(), sizeof (float) * samples.size()), 0)
                        << row.name << (inPlace ? " in place" : "") << ", start " << start << ", length " << n;
                }
}
