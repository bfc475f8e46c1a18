#pragma once

#include "base/FixedList.h"
#include "base/TripleBuffer.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

/** Hands a rack's ordered list of units to the audio thread. The units are built, kept and
    freed off the audio thread; the audio thread only takes the newest list at the start of a
    block (no lock, no allocation, no free) and runs the units it names. A unit that leaves
    the list is freed once the audio thread runs a list without it, so the audio thread never
    runs a freed unit. The list holds pointers to the units' base class, so one rack carries
    units of any kind.

    A list reaches the audio thread either through publish() or, with a state load that has to
    arrive whole, through stage() and the reader's install(): the load carries the list and
    its number, and the audio thread installs it with the rest of the state.

    One writer at a time (the message thread, the thread that loads a state, or the thread that
    prepares the rack while audio is stopped; the owner keeps them apart) and one reader (the
    audio thread). */
template <typename Unit, int Capacity>
class RackHandOver
{
public:
    using List = FixedList<Unit*, Capacity>;
    using Sequence = typename TripleBuffer<List>::Sequence;

    //==============================================================================
    /** Writer side: the newest list given to publish() or stage(). */
    const List& getList() const noexcept { return list; }

    /** Writer side: takes a new unit into the rack's keeping; it reaches the audio thread with
        the next list that names it. Returns the unit (null for none). */
    Unit* adopt (std::unique_ptr<Unit> unit)
    {
        auto* raw = unit.get();

        if (raw != nullptr)
            kept.push_back ({ std::move (unit), false, 0 });

        return raw;
    }

    /** Writer side: hands a list of adopted units to the audio thread. Kept units that it does
        not name retire; a later releaseRetired() frees them. */
    void publish (const List& newList)
    {
        releaseRetired();
        list = newList;
        retireUnlisted (handOver.publish (list));
    }

    /** Writer side: makes a list of adopted units the newest without publishing it, for the
        caller to hand to the reader's install(). Returns its number. Kept units it does not name
        retire, as with publish(). */
    Sequence stage (const List& newList)
    {
        releaseRetired();
        list = newList;
        const auto sequence = handOver.reserveSequence();
        retireUnlisted (sequence);
        return sequence;
    }

    /** Writer side: frees the retired units the audio thread no longer runs (it runs a list
        newer than the one they left with). Returns how many still wait. */
    int releaseRetired()
    {
        const auto running = runningSequence.load (std::memory_order_acquire);
        const auto mayGo = [running] (const Kept& entry)
        {
            return entry.retired && ! TripleBuffer<List>::isNewer (entry.retiredWith, running);
        };

        kept.erase (std::remove_if (kept.begin(), kept.end(), mayGo), kept.end());
        return static_cast<int> (std::count_if (kept.begin(), kept.end(), [] (const Kept& entry) { return entry.retired; }));
    }

    //==============================================================================
    /** Reader side, at the start of a block: takes the newest list; true when it changed. */
    bool update() noexcept
    {
        if (! handOver.update())
            return false;

        runningSequence.store (handOver.readSequence(), std::memory_order_release);
        return true;
    }

    /** Reader side: takes a list that stage() numbered, unless the list held is newer. */
    bool install (const List& staged, Sequence sequence) noexcept
    {
        if (! handOver.install (staged, sequence))
            return false;

        runningSequence.store (sequence, std::memory_order_release);
        return true;
    }

    /** Reader side: the list taken by the last update() or install(). */
    const List& read() const noexcept { return handOver.read(); }

private:
    struct Kept
    {
        std::unique_ptr<Unit> unit;
        bool retired;
        Sequence retiredWith; // the first list without it
    };

    void retireUnlisted (Sequence sequence)
    {
        for (auto& entry : kept)
            if (! entry.retired && std::find (list.begin(), list.end(), entry.unit.get()) == list.end())
            {
                entry.retired = true;
                entry.retiredWith = sequence;
            }
    }

    List list;
    std::vector<Kept> kept;
    TripleBuffer<List> handOver;
    /** The number of the list the reader runs (0 before any). */
    std::atomic<Sequence> runningSequence { 0 };
};
