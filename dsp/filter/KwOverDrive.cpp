/*
 * Pushes one or two channels through a soft clipping curve with a gain before it and one after it,
 * both derived from a single ramped drive amount. setDrive() moves the ramp's target,
 * updateGains() takes one ramp step and derives the gains, and processSamples() applies them.
 * While the ramp moves, process() takes one step per chunk of gainUpdateInterval samples; at rest
 * it runs the whole block on the stored gains.
 */
#include "dsp/filter/KwOverDrive.h"

#include <cmath>

#if defined (__SSE2__)
 #include <immintrin.h>
#endif

KwOverDrive::KwOverDrive()
{
    updateGains();
}

void KwOverDrive::prepare (const juce::dsp::ProcessSpec& spec)
{
    // The ramp counts chunks, not samples: at 44100 Hz it gets floor (22.05) = 22 steps, and
    // updateGains() uses one per call.
    driveRamp.reset (static_cast<int> (std::floor (spec.sampleRate * 0.0005)));
}

void KwOverDrive::reset()
{
    driveRamp.setCurrentAndTargetValue (driveRamp.getTargetValue());
}

void KwOverDrive::setDrive (float amount)
{
    driveRamp.setTargetValue (0.7f * amount);

    // At rest the gains follow the target alone: the ones worked out for it still hold.
    if (! driveRamp.isSmoothing() && driveRamp.getTargetValue() != gainsFor)
        updateGains();
}

void KwOverDrive::updateGains() noexcept
{
    // Takes one ramp step, or the target itself at rest. An amount of 1 settles at 0.7, which
    // gives c = 0.844, preGain about 7.44 and k about 7.27.
    gainsFor = driveRamp.getNextValue();
    const float c = 0.52f * gainsFor + 0.48f;
    const float c3 = c * c * c;
    const float c7 = c3 * c3 * c;

    preGain = 24.0f * c7 - 0.5f * c3 + 0.5f * c;

    const float k = (2.0f - c) * c * (preGain - 0.33f) + 0.33f;
    postGain = 1.0f / fastTanh (k);
}

FilterKernels::DriveGains KwOverDrive::nextChunkGains (size_t numSamples) noexcept
{
    // The count serves this check alone. One call covers one chunk of all channels; a call per
    // channel would run the ramp too fast.
    jassertquiet (numSamples <= (size_t) gainUpdateInterval);

    if (driveRamp.isSmoothing())
        updateGains();

    return { preGain, postGain };
}

void KwOverDrive::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    const auto& block = context.getOutputBlock();
    const auto numChannels = block.getNumChannels();

    if (numChannels < 1 || numChannels > 2)
        return;

    if (! driveRamp.isSmoothing())
    {
        processSamples (block);
        return;
    }

    const auto numSamples = block.getNumSamples();

    for (size_t start = 0; start < numSamples; start += gainUpdateInterval)
    {
        updateGains();
        processSamples (block.getSubBlock (start, juce::jmin<size_t> (gainUpdateInterval, numSamples - start)));
    }
}

void KwOverDrive::processSamples (const juce::dsp::AudioBlock<float>& block) const noexcept
{
    // One pass of four samples at a time, rounding as a multiply, a clip and the curve in
    // passes of their own would; the last few samples take the framework's scalar clip.
    const float pre = preGain, post = postGain;
    const auto numSamples = block.getNumSamples();

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* samples = block.getChannelPointer (channel);
        size_t i = 0;

       #if defined (__SSE2__)
        const __m128 preGains = _mm_set1_ps (pre), postGains = _mm_set1_ps (post);
        // The clip comes before the curve because x (x² + 27) / (9 x² + 27) reaches exactly 1 at
        // 3: 3 * 36 / 108.
        const __m128 lowest = _mm_set1_ps (-3.0f), highest = _mm_set1_ps (3.0f);
        const __m128 nine = _mm_set1_ps (9.0f), twentySeven = _mm_set1_ps (27.0f);

        for (; i + 4 <= numSamples; i += 4)
        {
            const __m128 x = _mm_max_ps (_mm_min_ps (_mm_mul_ps (_mm_loadu_ps (samples + i), preGains), highest), lowest);
            const __m128 x2 = _mm_mul_ps (x, x);
            const __m128 y = _mm_div_ps (_mm_mul_ps (x, _mm_add_ps (x2, twentySeven)), _mm_add_ps (_mm_mul_ps (nine, x2), twentySeven));
            _mm_storeu_ps (samples + i, _mm_mul_ps (y, postGains));
        }
       #endif

        for (; i < numSamples; ++i)
            samples[i] = RationalSaturation::curve (juce::jmax (juce::jmin (samples[i] * pre, 3.0f), -3.0f)) * post;
    }
}
