#pragma once

/** The control smoother's block as its lanes ran it four samples a step, one SSE2 register
    at a time, before two such steps shared an eight-lane vector. a is the smoother's
    coefficient; the state carries from block to block as the smoother's does. Without
    SSE2 it is the plain recursion. */
void referenceFourLaneSmoothBlock (float a, float& state, float* data, int numSamples) noexcept;
