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

TEST (TripleBuffer, ValuesPublishedBeforeAnInstalledOneArePassedOverAndLaterOnesTaken)
{
    TripleBuffer<int> buffer (0);
    buffer.publish (1);
    const auto installed = buffer.reserveSequence(); // a load's value, handed over another way
    buffer.publish (2);                              // published after: newer than the load's
    buffer.publish (3);

    // The reader installs the load's value before it looks at what was published.
    EXPECT_TRUE (buffer.install (10, installed));
    EXPECT_EQ (buffer.read(), 10);
    EXPECT_TRUE (buffer.update());
    EXPECT_EQ (buffer.read(), 3);

    // A value published before the installed one never comes after it.
    TripleBuffer<int> second (0);
    second.publish (1);
    const auto later = second.reserveSequence();
    EXPECT_TRUE (second.install (10, later));
    EXPECT_FALSE (second.update());
    EXPECT_EQ (second.read(), 10);
    EXPECT_TRUE (second.isNewestTaken()); // passed over counts as done with

    // Nor does an installed value older than the one held.
    second.publish (4);
    EXPECT_TRUE (second.update());
    EXPECT_FALSE (second.install (11, later));
    EXPECT_EQ (second.read(), 4);
}

TEST (TripleBuffer, SequenceNumbersCountRoundTheirRange)
{
    using Sequence = TripleBuffer<int>::Sequence;
    const Sequence top = (Sequence { 1 } << 29) - 1;
    EXPECT_TRUE (TripleBuffer<int>::isNewer (1, 0));
    EXPECT_FALSE (TripleBuffer<int>::isNewer (0, 1));
    EXPECT_FALSE (TripleBuffer<int>::isNewer (5, 5));
    EXPECT_TRUE (TripleBuffer<int>::isNewer (0, top)); // wrapped round
    EXPECT_FALSE (TripleBuffer<int>::isNewer (top, 0));
}
