#pragma once

#include "base/KwDataModelBase.h"
#include "base/FixedList.h"
#include "base/ModulatedParam.h"
#include "base/TripleBuffer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

/** Control-sequencer lane of a unit: 0 none, 1..16 a lane. A value outside that range
    (a damaged state or preset) is ignored, so no lane that does not exist is selected. */
class CtrlSeqLane : public RelaxedAtomic<int>
{
public:
    using RelaxedAtomic<int>::RelaxedAtomic;
    using RelaxedAtomic<int>::operator=;

    static constexpr int maxLane = 16;

    void setFromValue (float newValue) noexcept
    {
        const int lane = KwDataModelBase::truncatedInt (newValue);

        if (lane >= 0 && lane <= maxLane)
            store (lane);
    }
};

/** Lane ("0") and power ("a"), which every effect record but the scope's starts with. */
struct FxRecordHead
{
    CtrlSeqLane lane { 0 };
    RelaxedAtomic<bool> power { true };

    template <typename Visitor>
    void visitHead (Visitor& visit)
    {
        visit ('0', lane);
        visit ('a', power);
    }
};

/** b0, b1, b2, a0, a1, a2 of one biquad section, published by a unit for its display. Six
    separate atomics could be read half old, half new, so a sequence counter brackets every
    publish (odd while the unit writes): the display copies one consistent set, and the unit
    never waits for it. One writer, any number of readers. */
class FxDisplayCoefficients
{
public:
    using Set = std::array<float, 6>;

    /** How often read() tries before it gives up on a writer that keeps it busy. */
    static constexpr int readAttempts = 4;

    /** Unit side: makes the set the one the display reads. */
    void publish (const Set& set) noexcept
    {
        const auto before = sequence.load (std::memory_order_relaxed);
        sequence.store (before + 1, std::memory_order_relaxed);

        // Release on each value orders the odd count before it, for a reader that sees the
        // value; no standalone fences, which the thread sanitizer cannot follow.
        for (size_t i = 0; i < set.size(); ++i)
            values[i].store (set[i], std::memory_order_release);

        sequence.store (before + 2, std::memory_order_release);
    }

    /** Display side: copies the newest whole set into dest and returns true; returns false
        and leaves dest as it was when a publish overlapped every attempt. */
    bool read (Set& dest) const noexcept
    {
        for (int attempt = 0; attempt < readAttempts; ++attempt)
        {
            const auto before = sequence.load (std::memory_order_acquire);

            if ((before & 1u) != 0)
                continue;

            // Acquire on each value keeps the second look at the count after the copy.
            Set copy;
            for (size_t i = 0; i < copy.size(); ++i)
                copy[i] = values[i].load (std::memory_order_acquire);

            if (sequence.load (std::memory_order_relaxed) == before)
            {
                dest = copy;
                return true;
            }
        }

        return false;
    }

private:
    std::array<std::atomic<float>, 6> values {};
    std::atomic<std::uint32_t> sequence { 0 };
};

/** A magnitude response that a unit publishes for its display. The unit publishes whole
    copies from the audio thread and the display takes the newest on the message thread,
    through fixed storage: neither side locks, and the unit never allocates. */
class FxDisplayMagnitudes
{
public:
    static constexpr int capacity = 256;

    /** Unit side: publishes the first count magnitudes (at most capacity). */
    void publish (const double* magnitudes, int count) noexcept
    {
        auto& block = buffer.writeSlot();
        block.clear();

        for (int i = 0; i < juce::jmin (count, capacity); ++i)
            block.add (magnitudes[i]);

        buffer.publish();
    }

    /** Display side: copies the newest published response into dest (empty before the
        first publish); returns true when it is newer than the last fetch. */
    bool fetch (std::vector<double>& dest)
    {
        const bool fresh = buffer.update();
        const auto& block = buffer.read();
        dest.assign (block.begin(), block.end());
        return fresh;
    }

private:
    TripleBuffer<FixedList<double, capacity>> buffer;
};

/** Levels that a dynamics unit appends while it runs and its display drains: a lock-free
    single-producer, single-consumer queue over fixed storage. When the display falls
    behind, new levels are dropped until it drains the queue. */
class FxDisplayLevels
{
public:
    static constexpr int capacity = 4096;

    /** Unit side: appends one level; false when the queue is full. */
    bool push (float level) noexcept
    {
        const auto scope = fifo.write (1);
        scope.forEach ([&] (int index) { storage[static_cast<size_t> (index)] = level; });
        return scope.blockSize1 + scope.blockSize2 > 0;
    }

    /** Display side: replaces dest by every queued level, oldest first, and empties the queue. */
    void moveOut (std::vector<float>& dest)
    {
        dest.clear();
        const auto scope = fifo.read (fifo.getNumReady());
        scope.forEach ([&] (int index) { dest.push_back (storage[static_cast<size_t> (index)]); });
    }

    int getNumQueued() const noexcept { return fifo.getNumReady(); }

private:
    juce::AbstractFifo fifo { capacity };
    std::array<float, capacity> storage {};
};
