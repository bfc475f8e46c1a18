#include "base/BufferCache.h"
#include "core/ScopeSampleFifo.h"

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

    auto* large = cache->getBuffer (2, 50000);
    EXPECT_NE (large, first);
    EXPECT_EQ (large->buffer.getNumSamples(), 50000);
    EXPECT_EQ (cache->getNumBuffers(), 10);

    for (int i = 0; i < 8; ++i)
        cache->getBuffer (2, 100);
    EXPECT_EQ (cache->getNumBuffers(), 10);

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
    ASSERT_TRUE (fifo.readBlock (destination, 112));
    EXPECT_EQ (destination.getSample (0, 0), 500.0f);
    EXPECT_EQ (destination.getSample (0, 11), 511.0f);
    EXPECT_EQ (destination.getSample (0, 12), 100.0f);
    EXPECT_EQ (destination.getSample (0, 111), 199.0f);
    EXPECT_EQ (fifo.getNumReady(), 0);
}
