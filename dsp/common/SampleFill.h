#pragma once

/** Put before a loop that vectorises: it takes four of its vector steps a turn. A piece's 64
    samples are eight AVX2 steps, and a step a turn spent nearly as much on the loop as on the
    samples; the same operations on every sample. */
#if defined (__GNUC__)
 #define KW_FOUR_STEPS_A_TURN _Pragma ("GCC unroll 4")
#else
 #define KW_FOUR_STEPS_A_TURN
#endif

#include <algorithm>
#include <cstring>

/** The modulation rack's pieces (the processor's interval), which fillRun takes whole. */
constexpr int fillPieceLength = 64;

/** Sets samples from..to-1 to one value, inline for the vector clones of its callers. The
    modulation rack's pieces (64 samples), which nearly every fill of a held value is, take
    eight stores and no loop; longer runs 32 samples a turn (a store a turn spent more on the
    loop than on the stores, and a vectorised loop as much again on working out its turns);
    the rest as std::fill takes it. */
inline __attribute__ ((always_inline)) void fillRun (float* samples, int from, int to, float value) noexcept
{
   #if defined (__GNUC__)
    // Aligned as floats are: a local of the vectors' own alignment would have each caller
    // realign its stack frame.
    using Lanes = float __attribute__ ((vector_size (32), aligned (4)));
    const Lanes lanes { value, value, value, value, value, value, value, value }; // -0 stays -0
    if (to - from == fillPieceLength)
    {
        for (int k = 0; k < fillPieceLength; k += 8)
            std::memcpy (samples + from + k, &lanes, sizeof (lanes));

        return;
    }

    for (; from + 32 <= to; from += 32)
        for (int k = 0; k < 32; k += 8)
            std::memcpy (samples + from + k, &lanes, sizeof (lanes));
   #endif

    if (from < to)
        std::fill (samples + from, samples + to, value);
}

/** Sets n samples to one value (n < 1 sets none), as fillRun does, in a call built for AVX2
    where the CPU has it: the modulation rack fills many short channels each block. */
void fillSamples (float* samples, float value, int numSamples) noexcept;

/** Multiplies n samples by one gain, likewise (the same products as the framework's vector
    multiply, which runs four at a step). */
void scaleSamples (float* samples, float gain, int numSamples) noexcept;

/** Multiplies n samples by n gains, sample by sample, likewise. */
void scaleSamples (float* samples, const float* gains, int numSamples) noexcept;

/** Adds n source samples times a scale to n samples, likewise (as the framework's
    addWithMultiply computes it); the source may be the samples themselves. */
void addScaledSamples (float* samples, const float* source, float scale, int numSamples) noexcept;

/** Multiplies n samples by n source samples times a scale, likewise; the source may be the
    samples themselves. */
void multiplyByScaledSamples (float* samples, const float* source, float scale, int numSamples) noexcept;

/** Writes n source samples times a scale into n samples, likewise (a copy and then a scale,
    in one pass); the source may be the samples themselves. */
void copyScaledSamples (float* samples, const float* source, float scale, int numSamples) noexcept;

/** Holds n samples to lo..hi, likewise, as the framework's vector clip takes them: the
    smaller of the sample and hi, then the larger of that and lo (so a sample without a
    number gives hi). */
void clipSamples (float* samples, float lo, float hi, int numSamples) noexcept;
