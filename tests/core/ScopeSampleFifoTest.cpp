/*
 * Checks the limits of a float ring: it takes one sample fewer than its capacity, and a read
 * delivers the whole count or leaves everything in place.
 */
#include "core/ScopeSampleFifo.h"

#include <gtest/gtest.h>

#include <vector>

TEST (ScopeSampleFifo, ReadsExactlyTheAskedCountOrNothing)
{
    ScopeSampleFifo fifo;
    fifo.reset (513);
    EXPECT_EQ (fifo.getCapacity(), 513);

    std::vector<float> ramp (600);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float> (i);

    EXPECT_EQ (fifo.write (ramp.data(), 600), 512); // one slot always stays free

    juce::AudioBuffer<float> destination (1, 512);
    EXPECT_FALSE (fifo.readBlock (destination, 513));
    EXPECT_EQ (fifo.getNumReady(), 512);

    ASSERT_TRUE (fifo.readBlock (destination, 500));
    EXPECT_EQ (destination.getSample (0, 499), 499.0f);

    // A read that wraps around the end of the ring.
    EXPECT_EQ (fifo.write (ramp.data() + 100, 100), 100);
    // The 12 samples left over (500 to 511) come out first, then the 100 new ones (100 to 199), so
    // index 12 is the seam.
    ASSERT_TRUE (fifo.readBlock (destination, 112));
    EXPECT_EQ (destination.getSample (0, 0), 500.0f);
    EXPECT_EQ (destination.getSample (0, 11), 511.0f);
    EXPECT_EQ (destination.getSample (0, 12), 100.0f);
    EXPECT_EQ (destination.getSample (0, 111), 199.0f);
    EXPECT_EQ (fifo.getNumReady(), 0);
}
