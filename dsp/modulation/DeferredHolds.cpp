#include "dsp/modulation/DeferredHolds.h"

#include "dsp/common/SampleFill.h"

void DeferredHolds::fill (Channels channels) noexcept
{
    pending &= ~channels;

    for (; channels != 0; channels &= channels - 1)
    {
        auto* samples = bus.getChannelPointer (lowestOf (channels));
        fillSamples (samples, samples[heldSample], length);
    }
}
