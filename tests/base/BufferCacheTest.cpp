/*
 * Checks which buffer a request to the shared pool gets, when a buffer is resized or added, and
 * that concurrent holders get different ones. The pool is a singleton, so the fixture deletes it
 * around each test.
 */
#include "base/BufferCache.h"

#include <gtest/gtest.h>
#include <thread>

class BufferCacheTest : public testing::Test
{
protected:
    void SetUp() override { BufferCache::deleteInstance(); }
    void TearDown() override { BufferCache::deleteInstance(); }
};

TEST_F (BufferCacheTest, HandsOutFittingBuffersThenResizesThenGrows)
{
    auto* cache = BufferCache::getInstance();
    ASSERT_NE (cache, nullptr);
    EXPECT_EQ (cache->getNumBuffers(), 10);

    auto* first = cache->getBuffer (1, 512);
    EXPECT_TRUE (first->inUse);
    EXPECT_EQ (first->buffer.getNumChannels(), 2);
    EXPECT_EQ (first->buffer.getNumSamples(), 44100);
    EXPECT_EQ (first->requestedChannels, 1);
    EXPECT_EQ (first->requestedSamples, 512);

    // 50000 samples exceed the 44100 a buffer starts with, so a free one is resized and the count
    // stays at ten.
    auto* large = cache->getBuffer (2, 50000);
    EXPECT_NE (large, first);
    EXPECT_EQ (large->buffer.getNumSamples(), 50000);
    EXPECT_EQ (cache->getNumBuffers(), 10);

    // With two buffers held, these eight requests use up the ten.
    for (int i = 0; i < 8; ++i)
        cache->getBuffer (2, 100);
    EXPECT_EQ (cache->getNumBuffers(), 10);

    // Nothing is free now, so an eleventh buffer is added in exactly the requested size.
    auto* extra = cache->getBuffer (3, 700);
    EXPECT_EQ (cache->getNumBuffers(), 11);
    EXPECT_EQ (extra->buffer.getNumChannels(), 3);
    EXPECT_EQ (extra->buffer.getNumSamples(), 700);

    cache->releaseBuffer (first);
    EXPECT_EQ (cache->getBuffer (2, 1000), first);
}

TEST_F (BufferCacheTest, ConcurrentCallersNeverShareABuffer)
{
    auto* cache = BufferCache::getInstance();
    std::atomic<bool> shared { false };
    std::vector<std::thread> threads;

    for (int t = 0; t < 4; ++t)
        threads.emplace_back ([&, t]
        {
            for (int i = 0; i < 500; ++i)
            {
                auto* entry = cache->getBuffer (1, 64);
                // The value is unique to thread and round: thread 2 in round 7 writes 2007.
                // Another holder of this buffer would overwrite it during the yield.
                entry->buffer.setSample (0, 0, static_cast<float> (t * 1000 + i));
                std::this_thread::yield();
                if (entry->buffer.getSample (0, 0) != static_cast<float> (t * 1000 + i))
                    shared = true;
                cache->releaseBuffer (entry);
            }
        });

    for (auto& thread : threads)
        thread.join();
    EXPECT_FALSE (shared.load());
}
