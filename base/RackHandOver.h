#pragma once

#include "base/FixedList.h"
#include "base/TripleBuffer.h"

#include <algorithm>
#include <memory>
#include <vector>

/** Hands a rack's ordered list of units to the audio thread. The units are built, kept and
    freed off the audio thread; the audio thread only takes the newest list at the start of a
    block (no lock, no allocation, no free) and runs the units it names. A unit that leaves
    the list is freed once the audio thread has taken a list without it, so the audio thread
    never runs a freed unit. The list holds pointers to the units' base class, so one rack
    carries units of any kind.

    One writer (the message thread, or the thread that prepares the rack while audio is
    stopped; the owner keeps them apart) and one reader (the audio thread). */
template <typename Unit, int Capacity>
class RackHandOver
{
public:
    using List = FixedList<Unit*, Capacity>;

    //==============================================================================
    /** Writer side: the newest list given to publish(). */
    const List& getList() const noexcept { return list; }

    /** Writer side: takes a new unit into the rack's keeping; it reaches the audio thread with
        the next published list that names it. Returns the unit (null for none). */
    Unit* adopt (std::unique_ptr<Unit> unit)
    {
        auto* raw = unit.get();

        if (raw != nullptr)
            kept.push_back ({ std::move (unit), false });

        return raw;
    }

    /** Writer side: hands a list of adopted units to the audio thread. Kept units that it does
        not name retire; a later releaseRetired() frees them. */
    void publish (const List& newList)
    {
        releaseRetired();
        list = newList;
        handOver.publish (list);

        for (auto& entry : kept)
            entry.retired = entry.retired || std::find (list.begin(), list.end(), entry.unit.get()) == list.end();
    }

    /** Writer side: frees the retired units once the audio thread has taken the newest list
        (it then runs no older one again). Returns how many still wait. */
    int releaseRetired()
    {
        const auto isRetired = [] (const Kept& entry) { return entry.retired; };
        const auto waiting = static_cast<int> (std::count_if (kept.begin(), kept.end(), isRetired));

        if (waiting == 0 || ! handOver.isNewestTaken())
            return waiting;

        kept.erase (std::remove_if (kept.begin(), kept.end(), isRetired), kept.end());
        return 0;
    }

    //==============================================================================
    /** Reader side, at the start of a block: takes the newest list; true when it changed. */
    bool update() noexcept { return handOver.update(); }

    /** Reader side: the list taken by the last update(). */
    const List& read() const noexcept { return handOver.read(); }

private:
    struct Kept
    {
        std::unique_ptr<Unit> unit;
        bool retired;
    };

    List list;
    std::vector<Kept> kept;
    TripleBuffer<List> handOver;
};
