#pragma once

/** The control smoother's block as it ran before its lanes did the recursion: four samples a
    step, each straight from the state before them, in plain float. a is the smoother's
    coefficient; the state carries from block to block as the smoother's does. */
void referenceSmoothBlock (float a, float& state, float* data, int numSamples) noexcept;
