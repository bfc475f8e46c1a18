#pragma once

#include "dsp/common/PhaseRamp.h"

/** A free-running phase ramp's block as PhaseRamp::process ran it before its steady phases
    came in whole chunks: the same closed forms, one loop over the glide and one over the
    steady rate, each with its scalar tail. Works on the ramp's public state. */
void referenceFreeRamp (PhaseRamp& ramp, float* out, int numSamples) noexcept;
