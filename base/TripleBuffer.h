#pragma once

#include <array>
#include <atomic>
#include <cstdint>

/** Hands complete copies of a value from one writer thread to one reader thread without
    locks or allocation: the writer fills a spare slot and publishes it with release
    ordering; the reader swaps in the newest published slot with acquire ordering.
    The reader always sees a whole value, never one half-written. T should have a fixed
    capacity (std::array and a count, not a vector) so that copies never allocate. */
template <typename T>
class TripleBuffer
{
public:
    TripleBuffer() = default;
    explicit TripleBuffer (const T& initial) : slots { initial, initial, initial } {}

    /** Writer side: the slot to fill before publish(). It holds whatever was written two
        publishes ago, so write every field that matters. */
    T& writeSlot() noexcept { return slots[writerIndex]; }

    /** Writer side: makes the written slot the newest value. */
    void publish() noexcept
    {
        const auto previous = middle.exchange (static_cast<std::uint8_t> (writerIndex | freshBit),
                                               std::memory_order_acq_rel);
        writerIndex = previous & indexMask;
    }

    /** Writer side: copies a value in and publishes it. */
    void publish (const T& value)
    {
        writeSlot() = value;
        publish();
    }

    /** Writer side: whether the reader has picked up the newest published value (true before
        the first publish). Once it has, it reads no older value again, so whatever only an
        older value referred to may go. */
    bool isNewestTaken() const noexcept
    {
        return (middle.load (std::memory_order_acquire) & freshBit) == 0;
    }

    /** Reader side: picks up the newest published value, if any. Returns true when it changed. */
    bool update() noexcept
    {
        if ((middle.load (std::memory_order_relaxed) & freshBit) == 0)
            return false;

        const auto previous = middle.exchange (static_cast<std::uint8_t> (readerIndex), std::memory_order_acq_rel);
        readerIndex = previous & indexMask;
        return true;
    }

    /** Reader side: the value picked up by the last update(). */
    const T& read() const noexcept { return slots[readerIndex]; }

private:
    static constexpr std::uint8_t freshBit = 4;
    static constexpr std::uint8_t indexMask = 3;

    std::array<T, 3> slots {};
    std::atomic<std::uint8_t> middle { 1 };
    std::uint8_t writerIndex = 0;
    std::uint8_t readerIndex = 2;
};
