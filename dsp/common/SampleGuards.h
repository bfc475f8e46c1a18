#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

/** Tests on single samples that loops over them can vectorise. */
namespace SampleGuards
{
/** The sample, or 0 when it is NaN or infinite (all exponent bits set): an integer test
    that vectorises, where std::isfinite in a loop does not. */
inline float finiteOrZero (float sample) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &sample, sizeof (bits));
    bits &= (bits & 0x7f800000u) == 0x7f800000u ? 0u : ~0u;
    std::memcpy (&sample, &bits, sizeof (bits));
    return sample;
}

/** The sample held to -limit..limit, 0 when it is not finite (the framework's clip turns
    NaN into a bound or passes it). */
inline float clipFinite (float sample, float limit) noexcept
{
    return std::min (std::max (finiteOrZero (sample), -limit), limit);
}
} // namespace SampleGuards
