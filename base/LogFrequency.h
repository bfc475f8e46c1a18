#pragma once

#include <cmath>

/** A frequency between lo and hi on a logarithmic scale: lo at position 0, hi at 1. Every
    log-frequency map of a setting goes through this one formula, so a text, an engine and a
    display that share a range agree to the last bit. */
template <typename Float>
Float logFrequency (Float position, Float lo, Float hi) noexcept
{
    return std::exp (std::log (lo) + position * (std::log (hi) - std::log (lo)));
}

/** The position of a frequency on that scale: the inverse of logFrequency (not clamped). */
template <typename Float>
Float logFrequencyPosition (Float hz, Float lo, Float hi) noexcept
{
    return (std::log (hz) - std::log (lo)) / (std::log (hi) - std::log (lo));
}
