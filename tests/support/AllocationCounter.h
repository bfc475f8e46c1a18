#pragma once

#include <cstddef>

/** Counts heap allocations and frees made on the calling thread while an instance lives.
    Covers operator new and delete and the C allocation functions, so JUCE's HeapBlock is
    seen too; in ASan and TSan builds it counts through the sanitizer's allocation hooks
    instead. */
class AllocationCounter
{
public:
    AllocationCounter() noexcept;
    ~AllocationCounter();

    /** Allocations and frees on this thread since construction. */
    std::size_t count() const noexcept;

private:
    std::size_t start;
    bool wasCounting;
};
