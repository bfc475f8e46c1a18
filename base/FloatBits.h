#pragma once

#include <cstdint>
#include <cstring>

/** A float's bits as an integer: settings and states compared by their bits, so that -0 and
    +0 differ and a NaN equals itself, and phases of 0..1 ordered as their bits are. */
inline std::uint32_t bitsOf (float x) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    return bits;
}
