#pragma once

#include <atomic>

/** A value written on one thread and read on another, where only the latest value
    matters. Loads and stores are relaxed atomics (plain moves on x86), so record fields
    can cross threads without a data race while reading like plain fields. */
template <typename T>
class RelaxedAtomic
{
public:
    static_assert (std::atomic<T>::is_always_lock_free, "must be lock-free on the audio thread");

    constexpr RelaxedAtomic (T initial = T {}) noexcept : value (initial) {}
    RelaxedAtomic (const RelaxedAtomic& other) noexcept : value (other.load()) {}

    RelaxedAtomic& operator= (const RelaxedAtomic& other) noexcept { store (other.load()); return *this; }
    RelaxedAtomic& operator= (T newValue) noexcept                  { store (newValue); return *this; }

    operator T() const noexcept         { return load(); }
    T load() const noexcept             { return value.load (std::memory_order_relaxed); }
    void store (T newValue) noexcept    { value.store (newValue, std::memory_order_relaxed); }

    /** Sets the value to false/zero and returns what it held, in one step. */
    T exchange (T newValue) noexcept    { return value.exchange (newValue, std::memory_order_relaxed); }

    /** A flag raised after the values it announces: the release store pairs with the reader's
        acquire exchange, so a reader that takes the flag also sees those values. */
    void storeRelease (T newValue) noexcept    { value.store (newValue, std::memory_order_release); }
    T exchangeAcquire (T newValue) noexcept    { return value.exchange (newValue, std::memory_order_acquire); }

private:
    std::atomic<T> value;
};
