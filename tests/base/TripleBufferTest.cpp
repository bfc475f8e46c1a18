#include "base/TripleBuffer.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{
struct Payload
{
    std::array<int, 64> values {};
};
} // namespace

TEST (TripleBuffer, ReaderSeesNewestPublishedValueOnlyAfterUpdate)
{
    TripleBuffer<int> buffer (7);
    EXPECT_EQ (buffer.read(), 7);
    EXPECT_FALSE (buffer.update());

    buffer.publish (1);
    buffer.publish (2);
    EXPECT_EQ (buffer.read(), 7);
    EXPECT_TRUE (buffer.update());
    EXPECT_EQ (buffer.read(), 2);
    EXPECT_FALSE (buffer.update());
    EXPECT_EQ (buffer.read(), 2);
}

TEST (TripleBuffer, ConcurrentReaderNeverSeesTornCopies)
{
    TripleBuffer<Payload> buffer;
    std::atomic<bool> done { false };
    int lastSeen = 0;
    bool torn = false, wentBack = false;

    std::thread reader ([&]
    {
        while (! done.load())
        {
            if (buffer.update())
            {
                const auto& p = buffer.read();
                for (auto v : p.values)
                    torn = torn || v != p.values[0];
                wentBack = wentBack || p.values[0] < lastSeen;
                lastSeen = p.values[0];
            }
        }
    });

    for (int i = 1; i <= 200000; ++i)
    {
        buffer.writeSlot().values.fill (i);
        buffer.publish();
    }

    done = true;
    reader.join();
    EXPECT_FALSE (torn);
    EXPECT_FALSE (wentBack);
}
