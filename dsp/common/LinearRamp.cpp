#include "dsp/common/LinearRamp.h"
#include "base/VectorClones.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{
// from + step, then that + step, and so on: the ramp's own sums, one after another.
forcedinline float serialSums (float* out, size_t n, float from, float step) noexcept
{
    for (size_t i = 0; i < n; ++i)
        out[i] = from = static_cast<float> (from + step);

    return from;
}
} // namespace

// Eight at a step. While the values stay within one binade, and the step is no tie between
// two of its grid's points, each sum adds the same rounded step exactly, so the k-th value is
// from + k r in closed form, r being the first sum's increment. Each such candidate is checked
// to be the float sum of the one before it and the step, bit for bit; a run of candidates that
// all pass is therefore the serial sums themselves, and a run where one fails (a binade
// crossed, a tie, a value without a number) is summed again serially.
KW_VECTOR_CLONES float LinearRamp::sums (float* out, size_t n, float from, float step) noexcept
{
   #if defined (__GNUC__)
    using Lanes = float __attribute__ ((vector_size (32)));
    using Bits = std::int32_t __attribute__ ((vector_size (32)));
    using FourBits = std::int32_t __attribute__ ((vector_size (16)));
    constexpr size_t width = 8;
    constexpr size_t longestRun = 64; // what a failed check costs again, serially

    size_t done = 0;

    while (n - done >= width)
    {
        const size_t length = std::min (longestRun, (n - done) / width * width);
        float* run = out + done;
        const float increment = static_cast<float> (from + step) - from;
        // Each lane set (0 + from would turn a -0 start into +0).
        const Lanes start { from, from, from, from, from, from, from, from };
        Lanes counts { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f };
        Lanes before = start;
        Bits passed = ~Bits {};

        const auto candidates = [&] (size_t at) noexcept
        {
            const Lanes values = start + counts * increment;
            const Lanes previous = __builtin_shufflevector (before, values, 7, 8, 9, 10, 11, 12, 13, 14);
            const Lanes sums = previous + step;
            passed &= (Bits) sums == (Bits) values; // the bits: signed zeros apart
            std::memcpy (run + at, &values, sizeof (values));
            before = values;
            counts += 8.0f;
        };

        // A whole run (the usual case) unrolls without a test of its length at each step.
        if (length == longestRun)
            for (size_t i = 0; i < longestRun; i += width)
                candidates (i);
        else
            for (size_t i = 0; i < length; i += width)
                candidates (i);

        const FourBits halves = __builtin_shufflevector (passed, passed, 0, 1, 2, 3) & __builtin_shufflevector (passed, passed, 4, 5, 6, 7);
        std::uint64_t pairs[2];
        std::memcpy (pairs, &halves, sizeof (pairs));

        from = (pairs[0] & pairs[1]) == ~std::uint64_t {} ? before[width - 1] : serialSums (run, length, from, step);
        done += length;
    }

    return serialSums (out + done, n - done, from, step);
   #else
    return serialSums (out, n, from, step);
   #endif
}

void LinearRamp::fillToTarget (float* out, size_t numSamples) noexcept
{
    size_t i = 0;

    if (countdown > 0)
    {
        // countdown - 1 sums, then the landing on the target.
        i = static_cast<size_t> (countdown - 1);
        sums (out, i, current, step);
        out[i++] = target;
        current = target;
        countdown = 0;
    }

    std::fill (out + i, out + numSamples, target);
}
