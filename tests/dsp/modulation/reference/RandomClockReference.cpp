/*
 * Scans backwards, so the first fall it meets is the block's last; -1 means there is none.
 */
#include "tests/dsp/modulation/reference/RandomClockReference.h"

int referenceLastPhaseFall (const float* phases, int n) noexcept
{
    // A phase of exactly 1 counts as 0, so 0.9 followed by 1.0 is already a fall.
    const auto phaseAt = [phases] (int i) { return phases[i] >= 1.0f ? phases[i] - 1.0f : phases[i]; };

    for (int i = n - 1; i > 0; --i)
        if (phaseAt (i) < phaseAt (i - 1))
            return i;

    return -1;
}
