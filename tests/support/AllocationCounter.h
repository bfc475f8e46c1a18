#pragma once

#include <cstddef>

/** Counts heap allocations made on the calling thread while an instance lives.
    Covers operator new and the C allocation functions, so JUCE's HeapBlock is seen too; in
    ASan and TSan builds it counts through the sanitizer's allocation hook instead. */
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
