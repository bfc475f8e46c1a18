#pragma once

/** The module loaders' noise: the next sample of a linear congruential generator, uniform in
    [-amplitude, amplitude) and the same on every target. */
inline float nextNoise (unsigned& state, float amplitude)
{
    state = state * 1664525u + 1013904223u;
    return amplitude * (static_cast<float> (state >> 8) / 8388608.0f - 1.0f);
}
