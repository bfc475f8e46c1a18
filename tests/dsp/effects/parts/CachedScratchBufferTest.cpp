#include "dsp/effects/parts/CachedScratchBuffer.h"

#include <gtest/gtest.h>

TEST (CachedScratchBuffer, BorrowsAClearedViewAndGivesItBack)
{
    auto* cache = BufferCache::getInstance();
    const int before = cache->getNumBuffers();

    {
        CachedScratchBuffer a, b;
        a.acquire (2, 300);
        b.acquire (1, 100);
        ASSERT_TRUE (a.isHeld());
        EXPECT_EQ (a.getNumChannels(), 2);
        EXPECT_EQ (a.getNumSamples(), 300);
        EXPECT_EQ (b.getNumChannels(), 1);
        EXPECT_NE (a.getBuffer().getReadPointer (0), b.getBuffer().getReadPointer (0));
        for (int i = 0; i < 300; ++i)
            EXPECT_EQ (a.getBuffer().getSample (1, i), 0.0f);

        // Dirty it; the next holder of the same buffer still starts from silence.
        a.getBuffer().setSample (0, 5, 1.0f);
        const float* data = a.getBuffer().getReadPointer (0);
        a.acquire (2, 300);
        EXPECT_EQ (a.getBuffer().getReadPointer (0), data);
        EXPECT_EQ (a.getBuffer().getSample (0, 5), 0.0f);
    }

    // Both came back: as many buffers, none in use by us, the next one reuses the pool.
    EXPECT_EQ (cache->getNumBuffers(), before);
    CachedScratchBuffer c;
    c.acquire (2, 300);
    EXPECT_EQ (cache->getNumBuffers(), before);
    c.release();
    EXPECT_FALSE (c.isHeld());
    EXPECT_EQ (c.getNumSamples(), 0);
}
