#pragma once

#include "dsp/common/PhaseRamp.h"

/** A one-shot phase ramp's block as PhaseRamp::process ran it before the closed form: the
    phase summed from sample to sample in double precision and held at the ramp's end, the
    ramp marked finished on reaching 0.9999. Works on the ramp's public state. */
void referenceOneShotRamp (PhaseRamp& ramp, float* out, int numSamples) noexcept;
