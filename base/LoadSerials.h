#pragma once

#include <atomic>
#include <cstdint>

/** Counts state loads: those decoded for the audio thread (on whatever thread the host loaded)
    and those the message thread has since written into its trees. Between the two, what the
    message thread would hand the audio thread (rack lists, curves, patterns) comes from the
    state before the load, so it hands nothing: the load carries all of it, and once the trees
    follow, the message thread hands over from them again. */
class LoadSerials
{
public:
    using Serial = std::uint32_t;

    /** A load begins to be decoded: its number. Loaders take turns (the caller's lock). */
    Serial beginLoad() noexcept { return staged.fetch_add (1, std::memory_order_acq_rel) + 1; }

    /** Message thread: the trees hold the load with this number. */
    void markApplied (Serial serial) noexcept { applied.store (serial, std::memory_order_release); }

    /** Whether a load is decoded whose trees the message thread has not written yet. */
    bool isMessageThreadBehind() const noexcept
    {
        return applied.load (std::memory_order_acquire) != staged.load (std::memory_order_acquire);
    }

    Serial latestLoad() const noexcept { return staged.load (std::memory_order_acquire); }

private:
    std::atomic<Serial> staged { 0 };
    std::atomic<Serial> applied { 0 };
};
