#pragma once

#include "dsp/filter/VowelFilterBank.h"
#include "tests/dsp/filter/reference/VowelFilterBankReference.h"

#include <cmath>

/** The formant engine's four vowel filters with vowels, morphs, resonance, glide, weights
    and output gain moving block by block as the engine moves them: today's bank and the
    fused one take the same settings. Shared by the kernel tests and the bench. */
namespace FormantBankRig
{
template <typename Bank>
void applySettings (Bank& bank, int block, bool moving)
{
    for (int k = 0; k < Bank::numFilters; ++k)
    {
        auto& filter = bank.getFilter (k);
        const int phase = moving ? block + 7 * k : k;
        const std::array<int, 3> morphVowels { k % 5, (k + 2) % 5, (k + 4) % 5 };

        if (k % 2 == 0)
            filter.setVowel ((phase / 9) % 5, (phase / 23) % 3, false, morphVowels, 0.0f);
        else
            filter.setVowel (0, k % 3, true, morphVowels, static_cast<float> (0.5 + 0.5 * std::sin (phase * 0.05)));

        filter.setResonance (moving ? static_cast<float> (0.5 + 0.49 * std::sin (block * 0.031 + k)) : 0.7f);
        filter.setGlide (moving ? static_cast<float> (0.5 + 0.5 * std::sin (block * 0.011)) : 0.3f);

        const float weight = static_cast<float> (0.25 + 0.25 * std::sin ((moving ? block * 0.07 : 0.0) + 1.6 * k));
        bank.setWeightTarget (k, weight);
    }

    bank.setOutputGainDecibels (moving ? static_cast<float> (-12.0 + 24.0 * (0.5 + 0.5 * std::sin (block * 0.023))) : 0.0f);
}

/** Runs a bank over the buffer (one or two channels) in place in blocks of blockSize. */
template <typename Bank>
void run (Bank& bank, juce::AudioBuffer<float>& buffer, int blockSize, bool moving)
{
    juce::dsp::AudioBlock<float> whole (buffer);

    for (int start = 0, block = 0; start < buffer.getNumSamples(); start += blockSize, ++block)
    {
        applySettings (bank, block, moving);
        bank.process (whole.getSubBlock ((size_t) start, (size_t) std::min (blockSize, buffer.getNumSamples() - start)));
    }
}
} // namespace FormantBankRig
