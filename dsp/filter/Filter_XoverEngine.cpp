/*
 * Each block first turns the settings into gate targets, crossover frequencies and band
 * parameters, then splits the input into six work channels, a stereo pair per band. Bands and
 * gates work in place on their pairs, and the sum of the pairs overwrites the host block at the
 * very end. The settings come before the split because the splitter has to run with this block's
 * crossovers. prepare sizes the work buffer; before it, or with a block longer than it allowed
 * for, process leaves the audio unchanged.
 */
#include "dsp/filter/Filter_XoverEngine.h"

#include "base/LogFrequency.h"
#include "dsp/filter/FilterEngineData.h"

#include <cmath>

namespace
{
// Channel pairs of the work buffer: the three bands.
constexpr int lowPair = 0, midPair = 2, highPair = 4, numWorkChannels = 6;

// A crossover never sits above this share of the sample rate: tan () has its pole at 0.5.
constexpr float maximumNormalisedCutoff = 0.49f;

constexpr float maximumBoostDecibels = 16.0f;
constexpr float minimumLevelDecibels = -100.0f;
} // namespace

Filter_XoverEngine::Filter_XoverEngine (FilterEngineData* filterDataToUse, ModDataHandler* modDataToUse,
                                        FxDataHandler* fxDataToUse, GateCtrlSeqData* gateDataToUse)
    : Filter_EngineBase (filterDataToUse, modDataToUse, fxDataToUse, gateDataToUse)
{
    for (auto& gate : bandGates)
    {
        gate.setRampDurationSeconds (0.05);
        gate.setGainLinear (0.0f);
    }

    crossoverTable.initialise (crossoverFrequency, 0.0f, 1.0f, 256);
    levelTable.initialise (levelCurve, 0.0f, 1.0f, 128);
}

Filter_XoverEngine::~Filter_XoverEngine() = default;

float Filter_XoverEngine::crossoverFrequency (float position) noexcept
{
    return logFrequency (position, 50.0f, 15000.0f);
}

float Filter_XoverEngine::levelCurve (float x) noexcept
{
    if (x <= 0.0f)
        return minimumLevelDecibels;

    // Halving x costs about 3.6 dB, so 1 gives 0 dB and 0.5 gives -3.6 dB.
    return juce::jmax (20.0f * std::log10 (std::pow (x, 0.6f)), minimumLevelDecibels);
}

float Filter_XoverEngine::limitCutoff (float frequency) const noexcept
{
    // Takes effect only at low rates: 15 kHz becomes 10804.5 Hz at a rate of 22.05 kHz, while at
    // 44.1 kHz the limit of 21609 Hz lies above the crossovers' range.
    return juce::jmin (frequency, maximumNormalisedCutoff * static_cast<float> (spec.sampleRate));
}

void Filter_XoverEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;

    // The bands hold two channels each, whatever the block brings.
    const juce::dsp::ProcessSpec stereo { spec.sampleRate, spec.maximumBlockSize, 2 };
    // 24 steps at 48 kHz. updateCrossovers takes one step per block, so with 512-sample blocks a
    // move lasts 24 x 512 = 12288 samples, about a quarter of a second.
    const auto rampSteps = static_cast<int> (std::floor (0.0005 * spec.sampleRate));
    lowCrossRamp.reset (rampSteps);
    highCrossRamp.reset (rampSteps);

    splitter.prepare (spec.sampleRate);
    // Setting their length has put both ramps on their targets, so the splitter starts where the
    // first block carries on.
    splitter.setLowCutoff (limitCutoff (crossoverTable.processSample (lowCrossRamp.getCurrentValue())));
    splitter.setHighCutoff (limitCutoff (crossoverTable.processSample (highCrossRamp.getCurrentValue())));

    for (auto& band : bands)
        band.prepare (stereo);

    for (auto& gate : bandGates)
        gate.prepare (stereo);

    workBuffer.setSize (numWorkChannels, static_cast<int> (spec.maximumBlockSize));
    workBuffer.clear();

    reset();
}

void Filter_XoverEngine::reset()
{
    lowCrossRamp.setCurrentAndTargetValue (lowCrossRamp.getTargetValue());
    highCrossRamp.setCurrentAndTargetValue (highCrossRamp.getTargetValue());

    splitter.reset();

    for (auto& band : bands)
        band.reset();

    for (auto& gate : bandGates)
        gate.reset();
}

void Filter_XoverEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const int numSamples = static_cast<int> (block.getNumSamples());
    const auto numChannels = juce::jmin<size_t> (block.getNumChannels(), 2);

    if (numSamples < 1 || numChannels == 0 || numSamples > workBuffer.getNumSamples())
        return;

    updateGates();
    updateCrossovers();
    updateBands (numSamples);
    split (block, numSamples);

    const juce::dsp::AudioBlock<float> work (workBuffer);

    for (size_t band = 0; band < (size_t) numBands; ++band)
    {
        auto pair = work.getSubsetChannelBlock (2 * band, 2).getSubBlock (0, (size_t) numSamples);
        const juce::dsp::ProcessContextReplacing<float> bandContext (pair);
        // A band runs even when its gate is closed, so its delay and drive keep up with the input
        // and an unmute fades in current sound.
        bands[band].process (bandContext);

        auto& gate = bandGates[band];
        // A moving gate scales the pair, one settled at 0 silences it, and one settled at 1 needs
        // no work, as updateGates sets no other targets.
        if (gate.isSmoothing())
            gate.process (bandContext);
        else if (gate.getGainLinear() == 0.0f)
            pair.clear();
    }

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        auto* out = block.getChannelPointer (channel);
        const auto* low = work.getChannelPointer (lowPair + channel);
        const auto* mid = work.getChannelPointer (midPair + channel);
        const auto* high = work.getChannelPointer (highPair + channel);

        for (int i = 0; i < numSamples; ++i)
            out[i] = high[i] + mid[i] + low[i];
    }
}

void Filter_XoverEngine::updateGates() noexcept
{
    const auto& bandRecords = filterData->xover.bands;
    int soloed = -1;

    // Searched from the top, so of several soloed bands the highest wins: with low and high
    // soloed, only high sounds.
    for (int band = numBands - 1; band >= 0; --band)
    {
        if (bandRecords[(size_t) band].solo)
        {
            soloed = band;
            break;
        }
    }

    for (int band = 0; band < numBands; ++band)
    {
        float target = 1.0f;

        // Mute is tested before solo: a band both soloed and muted stays silent, and so do the
        // others.
        if (bandRecords[(size_t) band].mute)
            target = 0.0f;
        else if (soloed >= 0)
            target = band == soloed ? 1.0f : 0.0f;

        // An unchanged target leaves a running fade alone.
        bandGates[(size_t) band].setGainLinear (target);
    }
}

void Filter_XoverEngine::updateCrossovers() noexcept
{
    const auto& record = filterData->xover;

    // The ramp runs on the control position, not on Hz, so a glide moves by equal musical
    // intervals.
    lowCrossRamp.setTargetValue (juce::jlimit (0.0f, 1.0f, record.lowCross.load()));
    highCrossRamp.setTargetValue (juce::jlimit (0.0f, 1.0f, record.highCross.load()));

    const float low = limitCutoff (crossoverTable.processSample (lowCrossRamp.getNextValue()));
    const float high = limitCutoff (crossoverTable.processSample (highCrossRamp.getNextValue()));

    if (low != splitter.getLowCutoff())
        splitter.setLowCutoff (low);

    if (high != splitter.getHighCutoff())
        splitter.setHighCutoff (high);
}

void Filter_XoverEngine::updateBands (int numSamples)
{
    for (size_t index = 0; index < (size_t) numBands; ++index)
    {
        const auto& record = filterData->xover.bands[index];
        auto& band = bands[index];

        const float level = readModulated (record.level, numSamples, 0.0f, 1.0f);
        // The halves meet at 0 dB: 0.25 reads the curve at 0.5 for about -3.6 dB, 0.75 gives +8 dB
        // and 1 gives +16 dB.
        band.setLevelDecibels (level <= 0.5f ? levelTable.processSample (2.0f * level)
                                             : (2.0f * level - 1.0f) * maximumBoostDecibels);
        band.setDrive (readModulated (record.drive, numSamples, 0.0f, 1.0f));
        band.setHaas (readModulated (record.haas, numSamples, 0.0f, 1.0f));
        band.setPan (readModulated (record.pan, numSamples, 0.0f, 1.0f));
        band.setMix (readModulated (record.mix, numSamples, 0.0f, 1.0f));
    }
}

void Filter_XoverEngine::split (const juce::dsp::AudioBlock<float>& block, int numSamples) noexcept
{
    // A mono block feeds both sides of the bands.
    const auto* left = block.getChannelPointer (0);
    // process has turned away blocks without channels, for which the subtraction would wrap round.
    const auto* right = block.getChannelPointer (juce::jmin<size_t> (1, block.getNumChannels() - 1));
    float* lows[2] { workBuffer.getWritePointer (lowPair), workBuffer.getWritePointer (lowPair + 1) };
    float* mids[2] { workBuffer.getWritePointer (midPair), workBuffer.getWritePointer (midPair + 1) };
    float* highs[2] { workBuffer.getWritePointer (highPair), workBuffer.getWritePointer (highPair + 1) };
    splitter.process (left, right, lows, mids, highs, (size_t) numSamples);
}
