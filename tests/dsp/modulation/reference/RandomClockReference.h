#pragma once

/** The random unit's search for the block's last wrap as it ran before its lanes: from the
    end, one pair of neighbours at a time. */
int referenceLastPhaseFall (const float* phases, int numSamples) noexcept;
