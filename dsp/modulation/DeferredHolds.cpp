#include "dsp/modulation/DeferredHolds.h"

#include "dsp/common/SampleFill.h"

void DeferredHolds::fill (int channel) noexcept
{
    pending &= ~bitOf (channel);
    auto* samples = bus.getChannelPointer (static_cast<size_t> (channel));
    fillSamples (samples, samples[heldSample], length);
}
