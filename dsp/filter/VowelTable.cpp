/*
 * Looks up three formant frequencies by vowel and voice, and three gains by vowel alone, from
 * constant tables.
 */
#include "dsp/filter/VowelTable.h"

#include <juce_core/juce_core.h>

namespace
{
using Row = std::array<float, 3>;

// [vowel][voice]: F1, F2, F3.
constexpr std::array<std::array<Row, VowelTable::numVoices>, VowelTable::numVowels> frequencyTable { {
    { { { 730.0f, 1090.0f, 2440.0f }, { 850.0f, 1220.0f, 2810.0f }, { 1030.0f, 1370.0f, 3170.0f } } },
    { { { 530.0f, 1840.0f, 2480.0f }, { 610.0f, 2330.0f, 2990.0f }, { 690.0f, 2610.0f, 3570.0f } } },
    { { { 390.0f, 1990.0f, 2550.0f }, { 430.0f, 2480.0f, 3070.0f }, { 530.0f, 2730.0f, 3600.0f } } },
    { { { 570.0f, 840.0f, 2410.0f }, { 590.0f, 920.0f, 2710.0f }, { 680.0f, 1060.0f, 3180.0f } } },
    { { { 440.0f, 1020.0f, 2240.0f }, { 470.0f, 1160.0f, 2680.0f }, { 560.0f, 1410.0f, 3310.0f } } },
} };

// As levels, 0.8913 is about -1 dB and 0.5623 about -5 dB.
constexpr std::array<Row, VowelTable::numVowels> gainTable { {
    { 0.8913f, 0.5623f, 0.0398f },
    { 0.8414f, 0.1496f, 0.0668f },
    { 0.8414f, 0.0841f, 0.0531f },
    { 1.0f, 0.4467f, 0.02f },
    { 0.8913f, 0.2512f, 0.02f },
} };
} // namespace

VowelTable::Formants VowelTable::getFormants (int vowel, int voice) const noexcept
{
    // The check comes before the cast, since a negative index would become a huge size_t. Unlike
    // the voice, a vowel out of range is not clamped: 9 gives vowel 0, not 4, while voice 7 gives
    // voice 2.
    const auto v = static_cast<size_t> (vowel >= 0 && vowel < numVowels ? vowel : 0);
    const auto s = static_cast<size_t> (juce::jlimit (0, numVoices - 1, voice));
    return { frequencyTable[v][s], gainTable[v] };
}
