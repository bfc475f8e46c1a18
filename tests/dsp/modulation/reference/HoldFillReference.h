#pragma once

#include <juce_dsp/juce_dsp.h>

/** The rack host's hold as it was made before its fills waited for a reader: before each
    block, every channel of the bus holds its value at one sample of the previous block over
    as many samples as the longest block so far. Kept with the sample it reads and the reach
    of its fills, which a test needs to tell the samples the hold overwrites. */
struct HoldFillReference
{
    /** The sample the hold reads before a block that follows one of previous samples (0 for
        none, or after a reset): L - 2 of a bus of L, or the previous block's last; -1 for
        no hold. */
    static int heldSample (int previous, int busLength) noexcept;

    /** Works out the hold before a block of n samples that follows one of previous samples:
        sets held and moves extent on. */
    void next (int previous, int numSamples, int busLength) noexcept;

    /** Fills every channel (up to 56) over 0..extent-1 with its value at held, unless held is -1. */
    void fill (const juce::dsp::AudioBlock<float>& bus) const noexcept;

    int held = -1;
    int extent = 0;   // the longest block since the bus was handed over
};
