#pragma once

#include <array>
#include <cmath>

/** Guards for the states of the effect units' filters and feedback loops. */
namespace FxStateGuard
{
/** The sample when finite, else 0: what a unit writes into a delay memory or feedback path,
    so a NaN or Inf input passes its output once instead of circulating until a reset. */
inline float finiteOrZero (float x) noexcept
{
    return std::isfinite (x) ? x : 0.0f;
}

/** After a block: a state of magnitude at most 1e-8, or one that is not finite, becomes 0. */
inline void settle (float& state) noexcept
{
    if (! (std::abs (state) > 1.0e-8f) || ! std::isfinite (state))
        state = 0.0f;
}

/** After a block, for a filter's states of one channel: all become 0 when one is not finite
    (so a NaN input passes once instead of staying in the filter), else each is settled. */
template <size_t N>
void settleChannel (std::array<float, N>& states) noexcept
{
    for (auto v : states)
    {
        if (! std::isfinite (v))
        {
            states = {};
            return;
        }
    }

    for (auto& v : states)
        settle (v);
}
} // namespace FxStateGuard
