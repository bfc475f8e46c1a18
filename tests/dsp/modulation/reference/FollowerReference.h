#pragma once

/** The envelope follower's attack/release step as it ran before it read its input in place: its
    input copied, scaled by the gain unless it is 1 and rectified, then one select and one
    step a sample. Returns the envelope after the block, as the follower keeps it. */
float referenceFollow (const float* input, float* output, int numSamples, float envelope, float gain,
                       float attackCoefficient, float releaseCoefficient) noexcept;
