#include "dsp/modulation/DeferredHolds.h"

#include "base/VectorClones.h"
#include "dsp/common/SampleFill.h"

// The fills inline, in this function's clones: a call per channel cost about as much as the
// piece's fill itself.
KW_VECTOR_CLONES void DeferredHolds::fill (Channels channels) noexcept
{
    pending &= ~channels;

    // The view in a local: the fills' stores might alias the member's.
    const auto view = bus;

    for (; channels != 0; channels &= channels - 1)
    {
        auto* samples = view.getChannelPointer (lowestOf (channels));
        fillRun (samples, 0, length, samples[heldSample]);
    }
}
