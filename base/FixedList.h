#pragma once

#include <array>
#include <cstddef>

/** A list with a fixed capacity held in place: copying it never allocates, so it can be
    handed to the audio thread whole (through a TripleBuffer). Adding past the capacity
    is refused. */
template <typename T, int Capacity>
class FixedList
{
public:
    static_assert (Capacity > 0, "a list must hold something");
    static constexpr int capacity = Capacity;

    /** Appends an item; returns false (and keeps the list) when it is full. */
    bool add (const T& item) noexcept
    {
        if (count >= Capacity)
            return false;

        items[static_cast<std::size_t> (count++)] = item;
        return true;
    }

    void clear() noexcept                        { count = 0; }
    int size() const noexcept                    { return count; }
    bool isEmpty() const noexcept                { return count == 0; }
    bool isFull() const noexcept                 { return count == Capacity; }

    const T& operator[] (int index) const noexcept { return items[static_cast<std::size_t> (index)]; }
    T& operator[] (int index) noexcept             { return items[static_cast<std::size_t> (index)]; }

    const T* begin() const noexcept              { return items.data(); }
    const T* end() const noexcept                { return items.data() + count; }
    T* begin() noexcept                          { return items.data(); }
    T* end() noexcept                            { return items.data() + count; }

private:
    std::array<T, static_cast<std::size_t> (Capacity)> items {};
    int count = 0;
};
