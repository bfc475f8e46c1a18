#pragma once

#include "dsp/filter/VowelFormantBand.h"
#include "dsp/filter/VowelTable.h"

/** A vowel filter: three parallel formant band-passes tuned to one vowel of a voice, or
    to a morph through three vowels. Processes blocks of one or two channels in place. */
class KwVowelFilter2 : public juce::dsp::ProcessorBase
{
public:
    /** Sizes the band buffer, prepares and resets the bands, and starts their Q toward 0.08. */
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Resets the three bands (ramps snapped, states zeroed). */
    void reset() override;

    /** One vowel (morph off) or the morph through three vowels at a position 0..1. */
    void setVowel (int vowel, int voice, bool morph, const std::array<int, 3>& vowelsToMorph, float position) noexcept;
    /** Formants of the morph position between the three morph vowels, into the bands. */
    void updateFormants() noexcept;
    /** Q target of every band: 11 x^0.9 + 1. */
    void setResonance (float x) noexcept;
    /** Glide time of the formant frequencies from a control 0..1 (0.03 s at 0.5). */
    void setGlide (float x) noexcept;

    /** Glide time in seconds of a control 0..1. */
    static float glideTime (float x) noexcept;

    const std::array<float, 3>& getFormantFrequencies() const noexcept { return formantFrequencies; }
    const VowelFormantBand& getBand (int index) const noexcept          { return bands[(size_t) index]; }
    /** For the fused loops, which run the bands in place of process. */
    VowelFormantBand& getBand (int index) noexcept                      { return bands[(size_t) index]; }

    static constexpr int numBands = 3;

private:
    void applyFormants (const VowelTable::Formants& formants) noexcept;

    float sampleRate = 44100.0f;
    bool morphMode = false;
    float morphPosition = 0.0f;
    int voice = 0;
    VowelTable vowelTable;
    std::array<float, 3> formantFrequencies {};
    juce::AudioBuffer<float> bandBuffer;
    std::array<VowelFormantBand, numBands> bands;
    std::array<int, 3> morphVowels {};
    float glideControl = -1.0f;
};
