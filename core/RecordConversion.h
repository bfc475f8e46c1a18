#pragma once

#include <cmath>
#include <limits>

/** Conversions from a key's value to a record field, shared by the data handlers. */

/** A switch is on above 0.5. */
inline bool toRecordBool (float value) noexcept { return value > 0.5f; }

/** Truncated toward zero; values past the int range saturate instead of being undefined,
    and NaN reads as 0. */
inline int toRecordInt (float value) noexcept
{
    if (! (std::abs (value) < 2147483520.0f))
        return std::isnan (value) ? 0 : (value > 0.0f ? std::numeric_limits<int>::max()
                                                      : std::numeric_limits<int>::min());

    return static_cast<int> (value);
}
