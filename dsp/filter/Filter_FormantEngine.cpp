/*
 * Shapes the signal with a bank of vowel filters blended by a point on an x/y plane. Once per
 * block it sets each filter's vowel, glide and resonance, then adds modulation and a circling LFO
 * to the point and turns the result into four blend weights for the bank. The LFO phase carries
 * over between blocks, and with tempo sync it can be recomputed from the host position, which must
 * happen before the LFO's rate and tempo are updated.
 */
#include "dsp/filter/Filter_FormantEngine.h"

#include "dsp/filter/FilterEngineData.h"
#include "dsp/common/GateCtrlSeqData.h"

#include <cmath>

namespace
{
constexpr float minimumXY = 1.0e-7f, maximumXY = 0.9999999f;

float clampXY (float value) noexcept
{
    // NaN fails this comparison and so becomes the minimum instead of reaching the corner tables.
    return value >= minimumXY ? juce::jmin (value, maximumXY) : minimumXY;
}
} // namespace

Filter_FormantEngine::Filter_FormantEngine (FilterEngineData* filterDataToUse, ModDataHandler* modDataToUse,
                                            FxDataHandler* fxDataToUse, GateCtrlSeqData* gateDataToUse)
    : Filter_EngineBase (filterDataToUse, modDataToUse, fxDataToUse, gateDataToUse)
{
    cornerTable.initialise (cornerPosition, 0.0f, 1.0f, 128);
    // The table input counts cycles, not radians, so an LFO phase of 0..1 covers one full turn.
    cosTable.initialise ([] (float x) { return std::cos (juce::MathConstants<float>::twoPi * x); }, 0.0f, 1.0f, 128);
    sinTable.initialise ([] (float x) { return std::sin (juce::MathConstants<float>::twoPi * x); }, 0.0f, 1.0f, 128);
}

Filter_FormantEngine::~Filter_FormantEngine() = default;

float Filter_FormantEngine::cornerPosition (float x) noexcept
{
    // Maps 0 to 0, 0.5 to 127 and 1 to 254.
    return juce::jlimit (-128.0f, 127.0f, (2.0f * x - 1.0f) * 127.0f) + 127.0f;
}

std::array<float, 4> Filter_FormantEngine::cornerWeights (float a, float b) noexcept
{
    // The products below are slightly uneven at the centre, about 0.244, 0.250, 0.254 and 0.252,
    // so the exact centre gets equal weights directly.
    if (a == 127.0f && b == 127.0f)
        return { 0.25f, 0.25f, 0.25f, 0.25f };

    constexpr float k = 0.00155038f * 0.01f;
    const float w2 = juce::jlimit (0.0f, 1.0f, a * b * k);
    const float w3 = juce::jlimit (0.0f, 1.0f, (255.0f - a) * (255.0f - b) * k);
    const float w4 = juce::jlimit (0.0f, 1.0f, a * (255.0f - b) * k);
    // The first weight is what the others leave. At a = b = 254 they add up to slightly more than
    // 1, and the clamp keeps this one from going negative.
    const float w1 = juce::jlimit (0.0f, 1.0f, 1.0f - w2 - w3 - w4);
    return { w1, w2, w3, w4 };
}

void Filter_FormantEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;

    // The length also sets the longest block process accepts.
    lfoPhaseBuffer.setSize (1, static_cast<int> (spec.maximumBlockSize));
    lfoPhaseBuffer.clear();
    bank.prepare (spec);

    lfo.prepare (spec);
    // With a rate of 0, a phase lock in the first block yields phase 0.
    lfo.rateRamp.setCurrentAndTargetValue (0.0f);
    // lockLfoPhase needs a beat length in the first block, before lfoOffset sets the tempo.
    lfo.setTempo (hostTempo());

    reset();
}

void Filter_FormantEngine::reset()
{
    bank.reset();
}

float Filter_FormantEngine::hostTempo() const noexcept
{
    return gateData != nullptr ? gateData->hostTempo.load() : 120.0f;
}

void Filter_FormantEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const int numSamples = static_cast<int> (block.getNumSamples());
    const auto numChannels = juce::jmin<size_t> (block.getNumChannels(), 2);

    if (numSamples < 1 || numChannels == 0 || numSamples > lfoPhaseBuffer.getNumSamples())
        return;

    const auto& record = filterData->formant;

    lockLfoPhase();
    updateVowelFilters (numSamples);

    // Maps 0..1 to about -12..+12 dB: 0.5 gives 0 dB and 0.75 gives +6 dB.
    bank.setOutputGainDecibels (24.0f * readModulated (record.outLevel, numSamples, 1.0e-6f, 0.999999f) - 12.0f);

    const float glide = readModulated (record.glide, numSamples, 1.0e-7f, 0.9999999f);
    const float resonance = readModulated (record.reso, numSamples, 1.0e-7f, 0.9999999f);

    for (int k = 0; k < numFilters; ++k)
    {
        auto& filter = bank.getFilter (k);
        filter.setGlide (glide);
        filter.setResonance (resonance);
    }

    const auto lfoMove = lfoOffset (numSamples);
    xyPosition = { clampXY (record.x.base + readOffset (record.x, numSamples) + lfoMove.x),
                   clampXY (record.y.base + readOffset (record.y, numSamples) + lfoMove.y) };

    // The filters sit at the corners: filter 0 dominates at x = 0, y = 1, filter 1 at x = 1, y =
    // 1, filter 2 at x = 0, y = 0, and filter 3 at x = 1, y = 0.
    const auto targets = cornerWeights (cornerTable.processSample (xyPosition.x),
                                        cornerTable.processSample (xyPosition.y));

    for (size_t k = 0; k < (size_t) numFilters; ++k)
        bank.setWeightTarget ((int) k, targets[k]);

    bank.process (block.getSubsetChannelBlock (0, numChannels).getSubBlock (0, (size_t) numSamples));
}

void Filter_FormantEngine::lockLfoPhase() noexcept
{
    const auto& record = filterData->formant;

    // The lock multiplies the whole song position by a single rate, which only holds while the
    // rate is steady, so a modulated rate runs free.
    if (! record.sync || record.freeRate.active || gateData == nullptr || ! gateData->hostPlaying)
        return;

    // The previous block's increment and beat length, as the LFO ran them.
    const double cycles = std::abs (gateData->hostPosition.load()) * lfo.rateRamp.getTargetValue()
                          * lfo.samplesPerBeat;
    // Keeps the fraction of a cycle: at 0.5 cycles per beat, beat 6.5 gives 3.25 cycles and phase
    // 0.25.
    lfo.phase = cycles - std::floor (cycles);
}

void Filter_FormantEngine::updateVowelFilters (int numSamples) noexcept
{
    for (size_t k = 0; k < (size_t) numFilters; ++k)
    {
        const auto& record = filterData->formant.filters[k];
        const std::array<int, 3> morphVowels { record.morphVowels[0], record.morphVowels[1], record.morphVowels[2] };
        auto& filter = bank.getFilter ((int) k);

        if (record.morph)
        {
            filter.setVowel (0, record.voice, true, morphVowels, readModulated (record.morphPos, numSamples, 0.0f, 1.0f));
            continue;
        }

        // Modulation moves the vowel by up to four places; below 0 it wraps once.
        float vowel = std::trunc (record.vowel.base + 4.0f * readOffset (record.vowel, numSamples));
        // From vowel 1, an offset of -0.75 moves three places down to -2, which wraps to 3.
        if (vowel < 0.0f)
            vowel += 5.0f;

        // Results above 4 stay at 4, and those still below 0 after the wrap become 0.
        filter.setVowel (clampedIndex (vowel, 0, 4), record.voice, false, morphVowels, 0.0f);
    }
}

Filter_FormantEngine::Position Filter_FormantEngine::lfoOffset (int numSamples) noexcept
{
    const auto& record = filterData->formant;

    if (! record.lfoOn)
        return { 0.0f, 0.0f };

    const float bpm = hostTempo();
    const float tempo = juce::jmax (bpm, 10.0f);
    lfo.setTempo (bpm);

    if (record.sync)
    {
        const int index = clampedIndex (std::trunc (record.syncRate.base), 0, 13);
        // A full offset adds two cycles per beat, which is 4 Hz at 120 bpm.
        const float rate = syncRateToHz (index, juce::jmax (record.clock.load(), 0), bpm)
                           + readOffset (record.freeRate, numSamples) * tempo / 30.0f;
        lfoRate = juce::jlimit (0.001f, 20.0f, rate);
    }
    else
    {
        // Modulation moves the position in the rate table, not the rate itself: base 0.5 with
        // offset 0.25 reads the table at 0.7.
        const float v = juce::jlimit (1.0e-7f, 0.9999999f,
                                      record.freeRate.base + 0.8f * readOffset (record.freeRate, numSamples));
        lfoRate = juce::jlimit (0.01f, 10.0f, shapeTables->tables[1].processSample (v));
    }

    // Halved because it is the circle's radius: full depth around the centre 0.5 just reaches the
    // edges 0 and 1.
    float depth = 0.5f * record.depth.base;
    if (record.depth.active)
        depth = juce::jlimit (1.0e-7f, 0.4999999f, depth + 0.5f * readOffset (record.depth, numSamples));

    // Converts Hz to cycles per sample; the next block's lockLfoPhase reads this target back.
    lfo.rateRamp.setTargetValue (std::abs (lfoRate) * lfo.inverseSampleRate);
    lfo.process (juce::dsp::AudioBlock<float> (lfoPhaseBuffer), numSamples);

    // Only the block's first phase is used, so the point moves once per block; running the LFO
    // over all samples keeps its phase in time.
    const float p = lfoPhaseBuffer.getSample (0, 0);
    // Mirroring the phase reverses the circle: 0.25 becomes 0.75, where the cosine is the same and
    // the sine changes sign.
    const float q = record.lfoDir > 0 ? 1.0f - p : p;
    return { cosTable.processSample (q) * depth, sinTable.processSample (q) * depth };
}
