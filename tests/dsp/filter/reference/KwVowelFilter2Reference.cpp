/*
 * Shapes a signal into a vowel by running formant bands side by side on the same input and mixing
 * their outputs back over it at 0.4. The vowel, resonance and glide setters hand the bands targets
 * and a coefficient, which process then runs with. Call prepare first: it sizes the scratch buffer
 * that process needs and supplies the rate that setGlide counts with.
 */
#include "tests/dsp/filter/reference/KwVowelFilter2Reference.h"

#include <cmath>

namespace reference
{
void KwVowelFilter2::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = juce::jmax (static_cast<float> (spec.sampleRate), 8000.0f);

    bandBuffer.setSize (2 * numBands, static_cast<int> (spec.maximumBlockSize));
    bandBuffer.clear();

    for (auto& band : bands)
    {
        band.prepare (spec.sampleRate);
        band.reset();
        band.setQTarget (0.08f);
    }

    // The glide coefficients depend on the rate.
    glideControl = -1.0f;
}

void KwVowelFilter2::reset()
{
    for (auto& band : bands)
        band.reset();
}

void KwVowelFilter2::setVowel (int vowel, int newVoice, bool morph, const std::array<int, 3>& vowelsToMorph,
                               float position) noexcept
{
    voice = juce::jlimit (0, VowelTable::numVoices - 1, newVoice);
    morphMode = morph;
    morphVowels = vowelsToMorph;
    // A negative or NaN position fails the comparison and becomes 0; one above 1 becomes 1.
    morphPosition = position >= 0.0f ? juce::jmin (position, 1.0f) : 0.0f;

    if (morphMode)
        updateFormants();
    else
        applyFormants (vowelTable.getFormants (vowel, voice));
}

void KwVowelFilter2::updateFormants() noexcept
{
    const float m = morphPosition;
    const auto first = vowelTable.getFormants (morphVowels[0], voice);
    const auto second = vowelTable.getFormants (morphVowels[1], voice);
    const auto third = vowelTable.getFormants (morphVowels[2], voice);

    if (m <= 0.0f)
        return applyFormants (first);

    if (m == 0.5f)
        return applyFormants (second);

    if (m >= 1.0f)
        return applyFormants (third);

    const auto& from = m < 0.5f ? first : second;
    const auto& to = m < 0.5f ? second : third;
    // Each half of the range gets its own 0..1 fraction: m = 0.75 gives t = 0.5, halfway from the
    // second vowel to the third.
    const float t = m < 0.5f ? 2.0f * m : 2.0f * m - 1.0f;
    VowelTable::Formants mixed {};

    for (size_t i = 0; i < 3; ++i)
    {
        mixed.frequencies[i] = from.frequencies[i] + t * (to.frequencies[i] - from.frequencies[i]);
        mixed.gains[i] = from.gains[i] + t * (to.gains[i] - from.gains[i]);
    }

    applyFormants (mixed);
}

void KwVowelFilter2::applyFormants (const VowelTable::Formants& formants) noexcept
{
    formantFrequencies = formants.frequencies;

    for (size_t i = 0; i < (size_t) numBands; ++i)
    {
        bands[i].setTargetFrequency (formantFrequencies[i]);
        bands[i].setGainTarget (formants.gains[i]);
    }
}

void KwVowelFilter2::setResonance (float x) noexcept
{
    // Q runs from 1 at x = 0 to 12 at x = 1; a negative x is raised to 0, as pow would make it a
    // NaN.
    const float q = 11.0f * std::pow (juce::jmax (x, 0.0f), 0.9f) + 1.0f;

    for (auto& band : bands)
        band.setQTarget (q);
}

float KwVowelFilter2::glideTime (float x) noexcept
{
    // In seconds: 0.0009 at x = 0 and 0.6 at x = 1. Both curves meet at 0.03 for x = 0.5, so the
    // time does not jump there.
    if (x > 0.5f)
        return std::pow ((x - 0.5f) * 2.0f, 1.9f) * 0.57f + 0.03f;

    if (x < 0.5f)
        return std::pow (2.0f * juce::jmax (x, 0.0f), 1.3f) * 0.0291f + 0.0009f;

    return 0.03f;
}

void KwVowelFilter2::setGlide (float x) noexcept
{
    if (x == glideControl)
        return;

    glideControl = x;

    // Half the distance to the target in the glide time, counted in sub-blocks.
    const float subBlocks = glideTime (x) * sampleRate / static_cast<float> (VowelFormantBand::subBlockLength);
    // 0.693147 is ln 2; a glide shorter than one sub-block counts as one, so k never exceeds it.
    const float k = 0.693147f / juce::jmax (subBlocks, 1.0f);

    for (auto& band : bands)
        band.setGlideCoefficient (k);
}

void KwVowelFilter2::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const auto numChannels = juce::jmin<size_t> (block.getNumChannels(), 2);
    const auto numSamples = block.getNumSamples();

    // The band outputs go to bandBuffer, so a block longer than prepare was told of is left as it
    // came.
    if (context.isBypassed || numChannels == 0 || numSamples > (size_t) bandBuffer.getNumSamples())
        return;

    auto io = block.getSubsetChannelBlock (0, numChannels);
    const juce::dsp::AudioBlock<float> bandBlock (bandBuffer);

    // io must stay the input until the last band has run. Band j owns the channels from j *
    // numChannels: in stereo, band 1 has 2 and 3.
    for (size_t j = 0; j < (size_t) numBands; ++j)
        bands[j].process (io, bandBlock.getSubsetChannelBlock (j * numChannels, numChannels).getSubBlock (0, numSamples));

    io.replaceWithSumOf (bandBlock.getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples),
                         bandBlock.getSubsetChannelBlock (numChannels, numChannels).getSubBlock (0, numSamples));
    io.add (bandBlock.getSubsetChannelBlock (2 * numChannels, numChannels).getSubBlock (0, numSamples));
    io.multiplyBy (0.4f);
}
} // namespace reference
