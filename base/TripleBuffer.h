#pragma once

#include <array>
#include <atomic>
#include <cstdint>

/** Hands complete copies of a value from one writer thread to one reader thread without
    locks or allocation: the writer fills a spare slot and publishes it with release
    ordering; the reader swaps in the newest published slot with acquire ordering.
    The reader always sees a whole value, never one half-written. T should have a fixed
    capacity (std::array and a count, not a vector) so that copies never allocate.

    Every value carries a sequence number, counted by the writer: publish() numbers its value,
    and reserveSequence() numbers one that travels to the reader another way (a state load
    hands it over with everything else it holds) and reaches it through install(). The reader
    takes only values newer than the one it holds, so a value published before an installed one
    is passed over, never taken after it. */
template <typename T>
class TripleBuffer
{
public:
    using Sequence = std::uint32_t;

    TripleBuffer() = default;
    explicit TripleBuffer (const T& initial) : slots { initial, initial, initial } {}

    /** Writer side: the slot to fill before publish(). It holds whatever was written two
        publishes ago, so write every field that matters. */
    T& writeSlot() noexcept { return slots[writerIndex]; }

    /** Writer side: makes the written slot the newest value. Returns its sequence number. */
    Sequence publish() noexcept
    {
        const auto sequence = reserveSequence();
        const auto previous = middle.exchange (pack (writerIndex, true, sequence), std::memory_order_acq_rel);
        writerIndex = previous & indexMask;
        return sequence;
    }

    /** Writer side: copies a value in and publishes it. */
    Sequence publish (const T& value)
    {
        writeSlot() = value;
        return publish();
    }

    /** Writer side: the number of a value that reaches the reader through install(); newer than
        every value published so far, older than every value published from now on. */
    Sequence reserveSequence() noexcept
    {
        writerSequence = (writerSequence + 1) & sequenceMask;
        return writerSequence;
    }

    /** Writer side: whether the reader has picked up the newest published value (true before
        the first publish), or passed over it for a newer one. Once it has, it reads no older
        value again, so whatever only an older value referred to may go. */
    bool isNewestTaken() const noexcept
    {
        return (middle.load (std::memory_order_acquire) & freshBit) == 0;
    }

    /** Reader side: picks up the newest published value if it is newer than the one held.
        Returns true when it changed. */
    bool update() noexcept
    {
        auto current = middle.load (std::memory_order_acquire);

        while ((current & freshBit) != 0)
        {
            if (isNewer (sequenceOf (current), readerSequence))
            {
                // A value published meanwhile is newer still: whatever the exchange brings is taken.
                const auto previous = middle.exchange (pack (readerIndex, false, 0), std::memory_order_acq_rel);
                readerIndex = previous & indexMask;
                readerSequence = sequenceOf (previous);
                return true;
            }

            // Older than the value held (published before an installed one): passed over.
            if (middle.compare_exchange_weak (current, current & ~freshBit, std::memory_order_acq_rel))
                return false;
        }

        return false;
    }

    /** Reader side: takes a value handed over another way, numbered by reserveSequence(), unless
        the value held is newer. Copies it into the reader's own slot; returns true when taken. */
    bool install (const T& value, Sequence sequence) noexcept
    {
        if (! isNewer (sequence, readerSequence))
            return false;

        slots[readerIndex] = value;
        readerSequence = sequence;
        return true;
    }

    /** Reader side: the value picked up by the last update() or install(). */
    const T& read() const noexcept { return slots[readerIndex]; }

    /** Reader side: the sequence number of the value read() gives (0 before any). */
    Sequence readSequence() const noexcept { return readerSequence; }

    /** Whether sequence a is newer than b, counting round the numbers' range. */
    static bool isNewer (Sequence a, Sequence b) noexcept
    {
        const auto ahead = (a - b) & sequenceMask;
        return ahead != 0 && ahead < (sequenceMask + 1) / 2;
    }

private:
    static constexpr std::uint32_t indexMask = 3;
    static constexpr std::uint32_t freshBit = 4;
    static constexpr int sequenceShift = 3;
    static constexpr Sequence sequenceMask = (Sequence { 1 } << (32 - sequenceShift)) - 1;

    static constexpr std::uint32_t pack (std::uint32_t index, bool fresh, Sequence sequence) noexcept
    {
        return index | (fresh ? freshBit : 0u) | (sequence << sequenceShift);
    }

    static constexpr Sequence sequenceOf (std::uint32_t packed) noexcept { return packed >> sequenceShift; }

    std::array<T, 3> slots {};
    std::atomic<std::uint32_t> middle { 1 };
    std::uint32_t writerIndex = 0;
    std::uint32_t readerIndex = 2;
    Sequence writerSequence = 0;
    Sequence readerSequence = 0;
};
