#include "dsp/common/LinearTable.h"

#include "base/VectorClones.h"

#include <cmath>
#include <cstring>
#include <juce_core/juce_core.h>
#include <limits>

void LinearTable::initialise (const std::function<float (float)>& curve, float minInput, float maxInput,
                              size_t numPoints)
{
    jassert (maxInput > minInput && numPoints > 1);
    lowest = minInput;
    highest = maxInput;
    scaler = static_cast<float> (numPoints - 1) / (maxInput - minInput);
    offset = -minInput * scaler;

    points.resize (numPoints + 1);
    for (size_t i = 0; i < numPoints; ++i)
        points[i] = curve (juce::jlimit (minInput, maxInput,
                                         juce::jmap (static_cast<float> (i), 0.0f, static_cast<float> (numPoints - 1),
                                                     minInput, maxInput)));
    points[numPoints] = points[numPoints - 1];
    lastPoint = static_cast<int> (numPoints) - 1;
}

float LinearTable::processSample (float x) const noexcept
{
    // min, then max, as the block form's lanes take them.
    const float upper = x < highest ? x : highest;
    const float index = scaler * (upper > lowest ? upper : lowest) + offset;
    const auto i = static_cast<size_t> (static_cast<int> (index));
    const float a = points[i], b = points[i + 1];
    return a + (index - static_cast<float> (static_cast<int> (index))) * (b - a);
}

KW_VECTOR_CLONES void LinearTable::process (const float* in, float* out, int numSamples, float gain) const noexcept
{
    const float* table = points.data();
    int i = 0;
   #if defined (__GNUC__)
    // Copies: a write through out could otherwise change the members for all the compiler knows.
    const float lo = lowest, hi = highest, scale = scaler, shift = offset;

    // The index arithmetic in lanes, eight a step (one register with AVX2, two in the
    // baseline), then four; only the table reads go one by one, and a slow input, which
    // keeps all lanes between the same two points, reads them once.
    const auto step = [&] (auto lanesTag, auto wholeTag) noexcept
    {
        using Lanes = decltype (lanesTag);
        using Whole = decltype (wholeTag);
        constexpr int width = static_cast<int> (sizeof (Lanes) / sizeof (float));
        for (; i + width <= numSamples; i += width)
        {
            Lanes x;
            std::memcpy (&x, in + i, sizeof (x));
            x = x < hi ? x : hi;
            x = x > lo ? x : lo;
            const Lanes index = scale * x + shift;
            const Whole whole = __builtin_convertvector (index, Whole);
            const Lanes fraction = index - __builtin_convertvector (whole, Lanes);
            const int first = whole[0];

            // Whether any lane's interval differs from the first's: the lanes folded to four,
            // then read as two 64-bit halves.
            using Pair = long long __attribute__ ((vector_size (16)));
            using FourInts = int __attribute__ ((vector_size (16)));
            const Whole apart = whole ^ first;
            FourInts folded;
            if constexpr (width == 8)
                folded = __builtin_shufflevector (apart, apart, 0, 1, 2, 3) | __builtin_shufflevector (apart, apart, 4, 5, 6, 7);
            else
                folded = apart;
            Pair halves;
            std::memcpy (&halves, &folded, sizeof (halves));
            const long long any = halves[0] | halves[1];

            // The lanes built whole: written one by one, they went through memory.
            Lanes a, b;
            if (any == 0)
            {
                const float p = table[first], q = table[first + 1];
                if constexpr (width == 8)
                    a = Lanes { p, p, p, p, p, p, p, p }, b = Lanes { q, q, q, q, q, q, q, q };
                else
                    a = Lanes { p, p, p, p }, b = Lanes { q, q, q, q };
            }
            else
            {
                const auto at = [&] (int j, int next) noexcept { return table[whole[j] + next]; };
                if constexpr (width == 8)
                    a = Lanes { at (0, 0), at (1, 0), at (2, 0), at (3, 0), at (4, 0), at (5, 0), at (6, 0), at (7, 0) },
                    b = Lanes { at (0, 1), at (1, 1), at (2, 1), at (3, 1), at (4, 1), at (5, 1), at (6, 1), at (7, 1) };
                else
                    a = Lanes { at (0, 0), at (1, 0), at (2, 0), at (3, 0) }, b = Lanes { at (0, 1), at (1, 1), at (2, 1), at (3, 1) };
            }

            const Lanes y = (a + fraction * (b - a)) * gain;
            std::memcpy (out + i, &y, sizeof (y));
        }
    };

    using Eight = float __attribute__ ((vector_size (32)));
    using EightWhole = int __attribute__ ((vector_size (32)));
    using Four = float __attribute__ ((vector_size (16)));
    using FourWhole = int __attribute__ ((vector_size (16)));
    step (Eight {}, EightWhole {});
    step (Four {}, FourWhole {});
   #endif
    for (; i < numSamples; ++i)
        out[i] = processSample (in[i]) * gain;
}

namespace
{
// The counts the float form takes as whole ints: below 2^31 - 1 by two steps of eight, so that
// no lane's count (the next step's included) overflows an int.
constexpr double countLimit = 2147483647.0 - 16.0;

/** A span's end count as an int, for a span within the float form's counts: beyond them (or
    infinite), the int's top, which no such count reaches. */
forcedinline int endCountAsInt (double endCount) noexcept
{
    return endCount < countLimit ? static_cast<int> (endCount) : std::numeric_limits<int>::max();
}

/** spanAt's end count where the division's guess is not the count itself: moved a few steps
    until the index tells. Every count before the one returned is in the interval; where the
    steps cannot tell, that is count + 1, and the next count asks again. */
double settledEndCount (double j0, double dj, double count, double next, double guess) noexcept
{
    const auto reaches = [j0, dj, next] (double c) noexcept { return j0 + c * dj >= next; };
    double end = guess > count ? guess : count + 1.0; // a guess without a number too

    for (int k = 0; k < 4 && end - 1.0 > count && reaches (end - 1.0); ++k)
        end -= 1.0;

    if (end - 1.0 > count && reaches (end - 1.0))
        return count + 1.0;

    for (int k = 0; k < 4 && ! reaches (end); ++k)
        end += 1.0;

    return end;
}

/** Samples i..end-1 of a run in the float form, sample i at count `first`. */
forcedinline void writeFloatRun (float* out, int i, int end, int first, float baseF, float perCountF) noexcept
{
    int m = i;

   #if defined (__GNUC__)
    // Eight counts a step (one register with AVX2, two in the baseline); a run that leaves
    // fewer than eight ends on the run's last eight, overlapping samples already written.
    using Lanes = float __attribute__ ((vector_size (32)));
    using Whole = int __attribute__ ((vector_size (32)));
    const auto writeEight = [out, baseF, perCountF] (int at, const Whole& counts) noexcept
    {
        const Lanes values = baseF + __builtin_convertvector (counts, Lanes) * perCountF;
        std::memcpy (out + at, &values, sizeof (values));
    };
    Whole counts = Whole { 0, 1, 2, 3, 4, 5, 6, 7 } + first;

    for (; m + 8 <= end; m += 8, counts += 8)
        writeEight (m, counts);

    if (m < end && end - 8 >= i)
    {
        writeEight (end - 8, Whole { 0, 1, 2, 3, 4, 5, 6, 7 } + (first + (end - 8 - i)));
        m = end;
    }
   #endif

    for (; m < end; ++m)
        out[m] = baseF + static_cast<float> (first + (m - i)) * perCountF;
}

} // namespace

forcedinline LinearTable::LineSpan LinearTable::spanAt (double j0, double dj, double count, float gain) const noexcept
{
    // gain (a + (index - k) (b - a)) as base + count x perCount.
    const int top = lastPoint;
    LineSpan span;
    span.point = juce::jlimit (0, top, static_cast<int> (j0 + count * dj));

    if (span.point < top)
    {
        // The index at count is short of the next point. Its first count reaching it, from the
        // division, is nearly always the guess itself; the index tells (at the guess and the
        // count before, which the index's rise makes enough, whether or not that is count).
        const double next = static_cast<double> (span.point + 1);
        const double guess = std::ceil ((next - j0) / dj);
        const bool exact = guess > count && j0 + guess * dj >= next && ! (j0 + (guess - 1.0) * dj >= next);
        span.next = next;
        span.endCount = exact ? guess : settledEndCount (j0, dj, count, next, guess);
    }
    else
    {
        span.next = std::numeric_limits<double>::infinity();
        span.endCount = std::numeric_limits<double>::infinity();
    }

    const auto a = static_cast<double> (points[static_cast<size_t> (span.point)]);
    const auto b = static_cast<double> (points[static_cast<size_t> (span.point) + 1]);
    const double slope = (b - a) * static_cast<double> (gain);
    span.base = a * static_cast<double> (gain) + (j0 - static_cast<double> (span.point)) * slope;
    span.perCount = dj * slope;
    span.baseF = static_cast<float> (span.base);
    span.perCountF = static_cast<float> (span.perCount);
    return span;
}

KW_VECTOR_CLONES void LinearTable::processLine (double x0, double dx, double firstCount, float* out, int numSamples,
                                                float gain, LineSpan& span) const noexcept
{
    const double j0 = static_cast<double> (scaler) * x0 + static_cast<double> (offset);
    const double dj = static_cast<double> (scaler) * dx;
    // Nearly always every count of the block takes the float form.
    const bool allInFloat = firstCount >= 0.0 && firstCount + static_cast<double> (numSamples) <= countLimit;

    if (allInFloat && numSamples > 0)
    {
        // One pass over the block, eight counts a step (one register with AVX2, two in the
        // baseline): each step takes the interval it starts in, and where an interval ends
        // inside it, the next one's values from the count where that begins.
        if (! (span.point >= 0 && firstCount < span.endCount))
            span = spanAt (j0, dj, firstCount, gain);

        const int first = static_cast<int> (firstCount);
        int spanEnd = endCountAsInt (span.endCount);
        float baseF = span.baseF, perCountF = span.perCountF;
        int m = 0;

        // The interval from spanEnd on, spanEnd being within the block's counts.
        const auto nextSpan = [&] () noexcept
        {
            const int start = spanEnd;
            span = spanAt (j0, dj, static_cast<double> (start), gain);
            spanEnd = endCountAsInt (span.endCount);
            baseF = span.baseF;
            perCountF = span.perCountF;
            return start;
        };

       #if defined (__GNUC__)
        using Lanes = float __attribute__ ((vector_size (32)));
        using Whole = int __attribute__ ((vector_size (32)));
        Whole counts = Whole { 0, 1, 2, 3, 4, 5, 6, 7 } + first;

        while (m + 8 <= numSamples)
        {
            // The steps wholly inside the interval (spanEnd - first cannot overflow: first is
            // 0 or more).
            const int inSpan = juce::jmin (numSamples, spanEnd - first);

            for (; m + 8 <= inSpan; m += 8, counts += 8)
            {
                const Lanes values = baseF + __builtin_convertvector (counts, Lanes) * perCountF;
                std::memcpy (out + m, &values, sizeof (values));
            }

            if (m + 8 > numSamples)
                break;

            // The step where the interval ends.
            const Lanes asFloat = __builtin_convertvector (counts, Lanes);
            Lanes values = baseF + asFloat * perCountF;

            while (spanEnd <= first + m + 7)
            {
                const int start = nextSpan();
                const Lanes later = baseF + asFloat * perCountF;
                values = counts < start ? values : later;
            }

            std::memcpy (out + m, &values, sizeof (values));
            m += 8;
            counts += 8;
        }
       #endif

        for (; m < numSamples; ++m)
        {
            const int count = first + m;

            while (spanEnd <= count)
                nextSpan();

            out[m] = baseF + static_cast<float> (count) * perCountF;
        }

        return;
    }

    for (int i = 0; i < numSamples;)
    {
        const double count = firstCount + static_cast<double> (i);

        // The index never falls as the count rises, so each interval holds one run of counts,
        // found from the counts alone: the kept interval serves up to its end count.
        if (! (span.point >= 0 && count < span.endCount))
            span = spanAt (j0, dj, count, gain);

        const double runEnd = span.endCount - firstCount;
        const int end = runEnd < static_cast<double> (numSamples) ? juce::jmax (i + 1, static_cast<int> (runEnd)) : numSamples;

        if (allInFloat)
        {
            writeFloatRun (out, i, end, static_cast<int> (count), span.baseF, span.perCountF);
        }
        else
        {
            // In float from a count up to countLimit (converted from a whole number, the same
            // rounding in every lane and block), in double past it.
            const auto inFloat = static_cast<int> (juce::jlimit (static_cast<double> (i), static_cast<double> (end), countLimit - firstCount));
            writeFloatRun (out, i, inFloat, inFloat > i ? static_cast<int> (count) : 0, span.baseF, span.perCountF);

            for (int m = inFloat; m < end; ++m)
                out[m] = static_cast<float> (span.base + (firstCount + static_cast<double> (m)) * span.perCount);
        }

        i = end;
    }
}
