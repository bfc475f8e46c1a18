#pragma once

#include "dsp/common/ShapeTables.h"

/** The envelope unit's detector in lanes as it ran before the mean square's high half took
    its starts from the scan's carried sum, written one lane at a time with the same roundings:
    eight samples a turn, the mean of the squares scanned in two halves, the high half started
    from the mean carried to its middle, then the follower's release scanned as a gap, the
    eight kept when none rises and else stepped; the tail past the last eight stepped. For
    time constants the lanes take (a mean square up to 4000 samples, a release up to 16000);
    each state snapped to zero below 1e-8 at the end. */
void referenceFollowRmsInLanes (RmsDetector& detector, float& envelope, const float* input, float* output,
                                int numSamples, float gain, float attackCoefficient,
                                float releaseCoefficient) noexcept;
