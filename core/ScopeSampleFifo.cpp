#include "core/ScopeSampleFifo.h"

ScopeSampleFifo::ScopeSampleFifo (int initialCapacity)
    : fifo (initialCapacity), samples (1, initialCapacity)
{
    samples.clear();
}

void ScopeSampleFifo::reset (int newCapacity)
{
    fifo.setTotalSize (newCapacity);
    fifo.reset();
    samples.setSize (1, newCapacity);
    samples.clear();
}
