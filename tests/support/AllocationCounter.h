#pragma once

#include <cstddef>

/** Counts heap allocations made on the calling thread while an instance lives.
    Covers operator new and the C allocation functions, so JUCE's HeapBlock is seen too. */
class AllocationCounter
{
public:
    AllocationCounter() noexcept;
    ~AllocationCounter();

    /** Allocations on this thread since construction. */
    std::size_t count() const noexcept;

private:
    std::size_t start;
    bool wasCounting;
};
