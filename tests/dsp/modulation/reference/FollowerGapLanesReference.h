#pragma once

#include "dsp/common/ShapeTables.h"

/** The envelope unit's detector in lanes, written one lane at a time with the same roundings:
    eight samples a turn, the mean of the squares scanned in two halves, the high half taking
    the low half's carried sum, then the follower's gap steps. Release lanes only (the eight
    kept when none rises, else all eight stepped) as the lanes ran before the attack took lanes
    of its own; the follower with attack lanes as it runs now (eight from an envelope below the
    first level as the attack's gap steps, the steps from the first that leaves its side taken
    one at a time, and likewise for the release; an attack up to 1200 samples). For time
    constants the lanes take (a mean square up to 4000 samples, a release up to 16000); each
    state snapped to zero below 1e-8
    at the end. */
void referenceFollowRmsReleaseLanes (RmsDetector& detector, float& envelope, const float* input, float* output,
                                     int numSamples, float gain, float attackCoefficient,
                                     float releaseCoefficient) noexcept;

void referenceFollowRmsGapLanes (RmsDetector& detector, float& envelope, const float* input, float* output,
                                 int numSamples, float gain, float attackCoefficient,
                                 float releaseCoefficient) noexcept;
