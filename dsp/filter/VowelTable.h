#pragma once

#include <array>

/** Formant frequencies and gains of the five vowels "A", "E", "I", "O", "U" for three
    voices (0 men, 1 women, 2 children). The gains belong to the vowel, not the voice. */
class VowelTable
{
public:
    struct Formants
    {
        std::array<float, 3> frequencies;   // F1, F2, F3 in Hz
        std::array<float, 3> gains;         // linear
    };

    static constexpr int numVowels = 5;
    static constexpr int numVoices = 3;

    /** A vowel outside 0..4 reads vowel 0; a voice outside 0..2 the nearest voice. */
    Formants getFormants (int vowel, int voice) const noexcept;
};
