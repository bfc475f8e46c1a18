#pragma once

#include "dsp/common/ShapeTables.h"

/** The envelope unit's detector as it ran before its two recursions took lanes: the mean of
    the squares and the attack/release follower stepped together, one sample at a time, each
    state snapped to zero below 1e-8 at the end. */
void referenceFollowRms (RmsDetector& detector, float& envelope, const float* input, float* output, int numSamples,
                         float gain, float attackCoefficient, float releaseCoefficient) noexcept;
