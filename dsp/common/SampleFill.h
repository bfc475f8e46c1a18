#pragma once

/** Sets n samples to one value (n < 1 sets none), eight at a step where the CPU has AVX2:
    the modulation rack fills many short channels each block. */
void fillSamples (float* samples, float value, int numSamples) noexcept;
