#include "dsp/common/SettledSmoother.h"

#include "base/FloatBits.h"
#include "base/VectorClones.h"

#include <cstring>

namespace
{
// n samples from one place to another, eight a step where the compiler has generic vectors
// (a call to memcpy would cost more than the copy).
forcedinline void copySamples (float* to, const float* from, int n) noexcept
{
    int i = 0;

   #if defined (__GNUC__)
    using Lanes = float __attribute__ ((vector_size (32)));
    for (; i + 8 <= n; i += 8)
    {
        Lanes lanes;
        std::memcpy (&lanes, from + i, sizeof (lanes));
        std::memcpy (to + i, &lanes, sizeof (lanes));
    }
   #endif

    for (; i < n; ++i)
        to[i] = from[i];
}
} // namespace

KW_VECTOR_CLONES void SettledSmoother::processSteady (ParamSmoother& smoother, const juce::dsp::AudioBlock<float>& block,
                                                      int numSamples, float gain) noexcept
{
    const int n = juce::jmin (numSamples, static_cast<int> (block.getNumSamples()));

    if (n < 1 || n > maxKept || block.getNumChannels() == 0)
    {
        smoothScaled (smoother, block, numSamples, gain);
        return;
    }

    auto* samples = block.getChannelPointer (0);

    // Its two ends differ in a piece whose value steps within it (a new value from some
    // sample on), which is then not taken for steady.
    const Pass pass { bitsOf (samples[0]), bitsOf (smoother.getState()), bitsOf (smoother.getCoefficient()),
                      bitsOf (gain), n };
    const bool endsAgree = bitsOf (samples[n - 1]) == pass.input;

    if (endsAgree && pass == settled)
    {
        copySamples (samples, settledValues.data(), n);
        return;
    }

    // The caller's steady input holds one value when its ends agree, as a settled pass takes it.
    if (endsAgree)
        smoothScaled<true> (smoother, block, n, gain);
    else
        smoothScaled<false> (smoother, block, n, gain);

    if (endsAgree && bitsOf (smoother.getState()) == pass.state)
    {
        settled = pass;
        copySamples (settledValues.data(), samples, n);
    }
}
