#pragma once

#include <juce_core/juce_core.h>

#include <cstring>

/** Fills of one value over a block, inline in the callers' vector clones: the blocks of the
    modulation rack's pieces (64 samples), which nearly every fill of a held value is, in eight
    stores and no loop. */
namespace PieceFill
{
/** The rack's pieces. */
constexpr int pieceLength = 64;

/** n samples of one value, eight a step where the compiler has generic vectors. */
forcedinline void fill (float* out, int numSamples, float value) noexcept
{
    int i = 0;

   #if defined (__GNUC__)
    // Aligned as floats are: a local of the vectors' own alignment would have each caller
    // realign its stack frame.
    using Lanes = float __attribute__ ((vector_size (32), aligned (4)));
    const Lanes lanes { value, value, value, value, value, value, value, value }; // -0 stays -0

    // A whole piece without the loop's count worked out first.
    if (numSamples == pieceLength)
    {
        for (int k = 0; k < pieceLength; k += 8)
            std::memcpy (out + k, &lanes, sizeof (lanes));

        return;
    }

    for (; i + 8 <= numSamples; i += 8)
        std::memcpy (out + i, &lanes, sizeof (lanes));
   #endif

    for (; i < numSamples; ++i)
        out[i] = value;
}
} // namespace PieceFill
