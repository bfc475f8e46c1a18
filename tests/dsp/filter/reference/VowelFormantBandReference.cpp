/*
 * Band-pass filters a block with a two-state section whose coefficients are recomputed once per
 * sub-block, then applies a gain ramp to the result. process() copies the input to the output and
 * works there in place, while s1 and s2 carry the filter's memory from one piece and one call to
 * the next. prepare() has to come first, as it sets the rate that turns frequencies into
 * coefficients.
 */
#include "tests/dsp/filter/reference/VowelFormantBandReference.h"

#include "tests/dsp/filter/reference/MorphSvfReference.h"

#include <cmath>

namespace reference
{
namespace
{
// A formant never sits above this share of the rate: tan () has its pole at 0.5.
constexpr float maximumNormalisedFrequency = 0.49f;
} // namespace

float VowelFormantBand::tanApprox (float x) noexcept
{
    const float x2 = x * x;
    const float x4 = x2 * x2;
    const float x6 = x4 * x2;
    return x * (135135.0f - 17325.0f * x2 + 378.0f * x4 - x6) / (135135.0f - 62370.0f * x2 + 3150.0f * x4 - 28.0f * x6);
}

void VowelFormantBand::prepare (double newSampleRate)
{
    sampleRate = juce::jmax (static_cast<float> (newSampleRate), 1000.0f);
    inverseSampleRate = 1.0f / sampleRate;
    gainRamp.reset (static_cast<int> (std::floor (0.05f * sampleRate)));
    qRamp.reset (static_cast<int> (std::floor (0.0009f * sampleRate)));
}

void VowelFormantBand::reset() noexcept
{
    // smoothedFrequency is left alone, so its glide goes on from where it stood.
    gainRamp.setCurrentAndTargetValue (gainRamp.getTargetValue());
    qRamp.setCurrentAndTargetValue (qRamp.getTargetValue());
    s1 = {};
    s2 = {};
}

void VowelFormantBand::updateCoefficients() noexcept
{
    // With glide 0.1, a move from 200 towards 1000 Hz reaches 280 after one sub-block and 352
    // after two.
    smoothedFrequency += (targetFrequency - smoothedFrequency) * glide;

    const float normalised = juce::jlimit (0.0f, maximumNormalisedFrequency, smoothedFrequency * inverseSampleRate);
    g = tanApprox (juce::MathConstants<float>::pi * normalised);
    // The Q ramp takes one step per sub-block, not per sample; the floor keeps r at about 1000 or
    // less.
    r = 1.0f / juce::jmax (qRamp.getNextValue(), 1.0e-3f);
    h = tptInputScale (g, r);
}

void VowelFormantBand::process (const juce::dsp::AudioBlock<const float>& input,
                                const juce::dsp::AudioBlock<float>& output) noexcept
{
    const auto numSamples = output.getNumSamples();
    output.copyFrom (input);

    for (size_t start = 0; start < numSamples; start += (size_t) subBlockLength)
    {
        updateCoefficients();

        auto chunk = output.getSubBlock (start, juce::jmin ((size_t) subBlockLength, numSamples - start));
        processTwoStateSections (juce::dsp::ProcessContextReplacing<float> (chunk), s1, s2,
                                 [g = g, r = r, h = h] (int, float x, float& state1, float& state2)
                                 {
                                     const float v = g * h * (x - (g + r) * state1 - state2);
                                     const float bp = v + state1;
                                     state1 = v + bp;
                                     // The low-pass value is state2 + g * bp, and the trapezoidal
                                     // integrator stores that plus g * bp again.
                                     state2 += 2.0f * g * bp;
                                     return bp;
                                 });
    }

    output.multiplyBy (gainRamp);
}
} // namespace reference
