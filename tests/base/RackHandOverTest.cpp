#include "base/RackHandOver.h"
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace
{
/** A unit that knows whether it is still alive and which list it was built for. */
struct Unit
{
    static constexpr int aliveMark = 0x5eed;

    Unit (int listNumber, std::atomic<int>& destroyedCount) : list (listNumber), destroyed (destroyedCount) {}
    ~Unit()
    {
        mark = 0;
        ++destroyed;
    }

    volatile int mark = aliveMark;
    const int list;
    std::atomic<int>& destroyed;
};

using Rack = RackHandOver<Unit, 8>;
} // namespace

TEST (RackHandOver, UnitsThatLeaveAreFreedOnlyOnceTheReaderTookAListWithoutThem)
{
    std::atomic<int> destroyed { 0 };
    Rack rack;
    auto* a = rack.adopt (std::make_unique<Unit> (0, destroyed));
    auto* b = rack.adopt (std::make_unique<Unit> (0, destroyed));
    EXPECT_EQ (rack.adopt (nullptr), nullptr);

    Rack::List both;
    both.add (a);
    both.add (b);
    rack.publish (both);
    EXPECT_TRUE (rack.read().isEmpty()); // not before the reader takes it

    {
        AllocationCounter allocations;
        EXPECT_TRUE (rack.update());
        EXPECT_FALSE (rack.update());
        EXPECT_EQ (allocations.count(), 0u);
    }
    ASSERT_EQ (rack.read().size(), 2);
    EXPECT_EQ (rack.read()[0], a);

    // a leaves: it waits while the reader may still run it.
    Rack::List onlyB;
    onlyB.add (b);
    rack.publish (onlyB);
    EXPECT_EQ (rack.getList().size(), 1);
    EXPECT_EQ (rack.releaseRetired(), 1);
    EXPECT_EQ (destroyed.load(), 0);

    rack.update();
    EXPECT_EQ (rack.releaseRetired(), 0);
    EXPECT_EQ (destroyed.load(), 1);

    // Two lists in a row before the reader looks: b waits for the newest to be taken.
    auto* c = rack.adopt (std::make_unique<Unit> (0, destroyed));
    Rack::List bAndC, onlyC;
    bAndC.add (b);
    bAndC.add (c);
    onlyC.add (c);
    rack.publish (bAndC);
    rack.publish (onlyC);
    EXPECT_EQ (rack.releaseRetired(), 1);
    rack.update();
    ASSERT_EQ (rack.read().size(), 1);
    EXPECT_EQ (rack.read()[0], c);
    EXPECT_EQ (rack.releaseRetired(), 0);
    EXPECT_EQ (destroyed.load(), 2);
    EXPECT_EQ (c->mark, Unit::aliveMark);
}

TEST (RackHandOver, ReaderSeesWholeListsOfLiveUnitsWhileTheWriterRebuilds)
{
    std::atomic<int> destroyed { 0 };
    Rack rack;
    std::atomic<bool> done { false };
    std::atomic<int> listsSeen { 0 };
    bool broken = false;

    // Each list holds fresh units built for it, one or eight of them: a reader that sees
    // units of two lists, a dead unit or another count has seen a torn or freed list.
    std::thread audio ([&]
    {
        while (! done.load())
        {
            if (rack.update())
                ++listsSeen;

            const auto& list = rack.read();
            for (auto* unit : list)
                broken = broken || unit->mark != Unit::aliveMark || unit->list != list[0]->list;

            broken = broken || ! (list.isEmpty() || list.size() == 1 || list.size() == 8);
        }
    });

    for (int number = 1; number <= 3000; ++number)
    {
        Rack::List list;
        for (int i = 0; i < (number % 2 == 0 ? 8 : 1); ++i)
            list.add (rack.adopt (std::make_unique<Unit> (number, destroyed)));

        rack.publish (list);
        rack.releaseRetired();
    }

    done = true;
    audio.join();
    EXPECT_FALSE (broken);
    EXPECT_GT (listsSeen.load(), 0);

    rack.update();
    EXPECT_EQ (rack.releaseRetired(), 0);
    EXPECT_EQ (destroyed.load(), 3000 / 2 * 9 - 8); // all but the last list's eight
}

TEST (RackHandOver, AStagedListReachesTheReaderByInstallAndItsLeaversWaitForIt)
{
    std::atomic<int> destroyed { 0 };
    Rack rack;
    auto* a = rack.adopt (std::make_unique<Unit> (0, destroyed));
    Rack::List onlyA;
    onlyA.add (a);
    rack.publish (onlyA);
    rack.update();

    // A load stages a list without a: the reader still runs a until it installs the list.
    auto* b = rack.adopt (std::make_unique<Unit> (1, destroyed));
    Rack::List onlyB;
    onlyB.add (b);
    const auto staged = rack.stage (onlyB);
    EXPECT_EQ (rack.getList()[0], b);
    EXPECT_FALSE (rack.update());
    EXPECT_EQ (rack.releaseRetired(), 1);
    EXPECT_EQ (destroyed.load(), 0);

    {
        AllocationCounter allocations;
        EXPECT_TRUE (rack.install (onlyB, staged));
        EXPECT_EQ (allocations.count(), 0u);
    }
    ASSERT_EQ (rack.read().size(), 1);
    EXPECT_EQ (rack.read()[0], b);
    EXPECT_EQ (rack.releaseRetired(), 0);
    EXPECT_EQ (destroyed.load(), 1);

    // The writer builds on the staged list; what it publishes later comes after it.
    Rack::List none;
    rack.publish (none);
    EXPECT_FALSE (rack.install (onlyB, staged));
    EXPECT_TRUE (rack.update());
    EXPECT_TRUE (rack.read().isEmpty());
    EXPECT_EQ (rack.releaseRetired(), 0);
    EXPECT_EQ (destroyed.load(), 2);
}

TEST (RackHandOver, AListPublishedBeforeAStagedOneNeverRunsAfterIt)
{
    std::atomic<int> destroyed { 0 };
    Rack rack;
    auto* a = rack.adopt (std::make_unique<Unit> (0, destroyed));
    Rack::List onlyA, onlyB;
    onlyA.add (a);
    rack.publish (onlyA);                  // not yet taken when the load comes

    auto* b = rack.adopt (std::make_unique<Unit> (1, destroyed));
    onlyB.add (b);
    const auto staged = rack.stage (onlyB);
    EXPECT_TRUE (rack.install (onlyB, staged));
    EXPECT_FALSE (rack.update());          // the older list is passed over
    ASSERT_EQ (rack.read().size(), 1);
    EXPECT_EQ (rack.read()[0], b);
    EXPECT_EQ (rack.releaseRetired(), 0);
    EXPECT_EQ (destroyed.load(), 1);
    EXPECT_EQ (b->mark, Unit::aliveMark);
}
