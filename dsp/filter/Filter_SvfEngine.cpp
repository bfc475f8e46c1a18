/*
 * Runs a block in three stages: the parameters become targets, the audio is filtered and driven
 * chunk by chunk at the oversampled rate, and the positions reached go to the display. Two-channel
 * blocks take a fused pass and others a general one, but both call startChunk before each chunk,
 * so the ramps, the smoothed cutoff and the coefficients move alike. prepare has to come first,
 * because it builds the cutoff map and the oversampler; until then process leaves the audio as it
 * is.
 */
#include "dsp/filter/Filter_SvfEngine.h"

#include "base/LogFrequency.h"
#include "dsp/filter/FilterEngineData.h"

#include <cmath>
#include <cstring>
#include <limits>

Filter_SvfEngine::Filter_SvfEngine (FilterEngineData* filterDataToUse, ModDataHandler* modDataToUse,
                                    FxDataHandler* fxDataToUse, GateCtrlSeqData* gateDataToUse)
    : Filter_EngineBase (filterDataToUse, modDataToUse, fxDataToUse, gateDataToUse)
{
    // This curve does not depend on the sample rate, so one table serves for good; the cutoff map
    // does and is rebuilt in prepare.
    resoMap.initialise (resonanceCurve, 0.0f, 1.0f, resonanceMapPoints);
}

Filter_SvfEngine::~Filter_SvfEngine() = default;

float Filter_SvfEngine::resonanceCurve (float position) noexcept
{
    const double x = position;
    // The raw curve overshoots, to about 1.004 near position 0.95, and ends at 1. The ceiling
    // below 1 keeps 1 - r positive in startChunk, which divides by its root.
    return juce::jlimit (0.0f, 0.99998f, static_cast<float> (3.0 * std::pow (x, 1.27) - 2.0 * std::pow (x, 1.98)));
}

void Filter_SvfEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    svf.prepare (spec);
    drive.prepare (spec);

    const float fs = static_cast<float> (spec.sampleRate);
    const float highest = juce::jlimit (8000.0f, 22000.0f, fs * 0.5f);
    cutoffMap.initialise ([=] (float x) { return logFrequency (x, 20.0f, highest); }, 0.0f, 1.0f, 256);
    chunkSettings.fill (std::numeric_limits<float>::quiet_NaN()); // the map and the rate are new

    workingRate = fs < 192000.0f ? 2.0f * fs : fs;
    forcePublish = true; // the display's response follows the new rate

    oversampler = std::make_unique<HalfBandOversampler> (spec.numChannels);
    oversampler->initProcessing (spec.maximumBlockSize);

    reset();
}

void Filter_SvfEngine::reset()
{
    const auto stepsFor = [fs = spec.sampleRate] (double seconds) { return static_cast<int> (std::floor (fs * seconds)); };

    // The ramps advance once per chunk, yet their lengths count host samples.
    morphRamp.reset (stepsFor (0.0005));
    // At 48 kHz this gives 4 steps, and 24 for morph and drive. With one step per 32 host samples,
    // 24 steps last 768 samples, or 16 ms.
    resoRamp.reset (stepsFor (0.0001));
    driveRamp.reset (stepsFor (0.0005));
    offsetRamp.reset (stepsFor (0.0015625));
    drive.reset();
    svf.zeroStates();

    if (oversampler != nullptr)
        oversampler->reset();
}

int Filter_SvfEngine::getLatencySamples() const
{
    return oversamplerLatency();
}

void Filter_SvfEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const int numSamples = static_cast<int> (block.getNumSamples());

    if (numSamples < 1 || oversampler == nullptr)
        return;

    updateParameters (numSamples);

    // The fused pass counts in host samples, half a chunk at a time, so an odd chunk length could
    // not be split evenly.
    if (block.getNumChannels() == 2 && oversampler->hasStereoStates() && chunkLength % 2 == 0)
    {
        processStereo (block);
    }
    else
    {
        processChunks (oversampler->processSamplesUp (block));
        oversampler->processSamplesDown (block);
    }

    publishDisplayInputs();
}

void Filter_SvfEngine::updateParameters (int numSamples) noexcept
{
    const auto& p = filterData->svf;
    reads.startBlock (numSamples);

    cutoffTarget = reads.value (p.cutoff, 0.0f, 1.0f);

    // The display gets the position itself, the ramp the curve's value, so startChunk needs no
    // lookup for the resonance.
    shownResonance = reads.value (p.reso, 0.0f, 1.0f);
    resoRamp.setTargetValue (resoMap.processSample (shownResonance));

    morphRamp.setTargetValue (reads.value (p.morph, 0.0f, 1.0f));
    driveRamp.setTargetValue (reads.value (p.drive, 0.0f, 1.0f));
    offsetRamp.setTargetValue (reads.value (p.offset, 0.0f, 1.0f));

    smoothingCoefficient = chunkSmoothingCoefficient (reads.value (p.smooth, 1.0e-7f, 0.999999f), workingRate);

    // Read before the chunks move the ramp, so the display sees the morph from the start of the
    // block but the cutoff of its last chunk.
    shownMorph = morphRamp.getCurrentValue();
}

void Filter_SvfEngine::startChunk (int length, float range) noexcept
{
    // One-pole step: from 0.2 toward 0.6 with a coefficient of 0.5 the state moves to 0.4. The
    // length goes in because the last chunk may be short.
    cutoffState += (cutoffTarget - cutoffState) * partialChunkCoefficient (smoothingCoefficient, length, chunkLength);
    shownCutoff = juce::jlimit (1.0e-5f, 1.0f, cutoffState);

    // Maps 0..1 to -range..+range octaves: with range 2, 0.75 gives +1 and 0.5 gives 0.
    const float offsetOctaves = 2.0f * range * offsetRamp.getNextValue() - range;
    const float r = resoRamp.getNextValue();

    // A filter that stays put (no modulation, the smoothing settled) keeps its coefficients,
    // without working out the same settings again chunk after chunk.
    const std::array<float, 3> settings { shownCutoff, r, offsetOctaves };
    if (settings != chunkSettings)
    {
        // Mostly the resonance moves alone: a cutoff or offset with the bits of the last one
        // gives the filter what it has (without the map, or the exp2, again).
        const auto same = [this, &settings] (size_t i)
        {
            return std::memcmp (&settings[i], &chunkSettings[i], sizeof (float)) == 0;
        };
        const bool cutoffStays = same (0);

        if (! cutoffStays)
            svf.setCutoff (cutoffMap.processSample (shownCutoff));

        // The offset cutoff builds on the main one, so a change of either calls for it again.
        if (! (cutoffStays && same (2)))
        {
            svf.setOffset (offsetOctaves);
            svf.computeOffsetCutoff();
        }

        // Stored only now, since the comparisons above read the old values.
        chunkSettings = settings;
        // r = 0 gives 0.707, 0.5 gives 1 and the ceiling of 0.99998 about 158.
        svf.setQ (1.0f / std::sqrt (2.0f * (1.0f - r)));
        svf.updateCoefficients();
    }

    svf.setMorph (morphRamp.getNextValue());
    drive.setDrive (driveRamp.getNextValue());
}

float Filter_SvfEngine::offsetRange() const noexcept
{
    return static_cast<float> (juce::jlimit (0, 2, filterData->svf.offsetRange.load()) + 1); // 1..3 octaves
}

void Filter_SvfEngine::processChunks (const juce::dsp::AudioBlock<float>& oversampled) noexcept
{
    const int drivePosition = filterData->svf.drivePos;
    const float range = offsetRange();
    const auto total = oversampled.getNumSamples();

    for (size_t start = 0; start < total; start += (size_t) chunkLength)
    {
        auto chunk = oversampled.getSubBlock (start, juce::jmin ((size_t) chunkLength, total - start));
        const juce::dsp::ProcessContextReplacing<float> chunkContext (chunk);
        startChunk ((int) chunk.getNumSamples(), range);

        if (drivePosition == 0)
        {
            drive.process (chunkContext);
            svf.process (chunkContext);
        }
        else if (drivePosition == 1)
        {
            svf.process (chunkContext);
            drive.process (chunkContext);
        }
    }
}

void Filter_SvfEngine::processStereo (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const int drivePosition = filterData->svf.drivePos;
    const float range = offsetRange();
    const auto states = oversampler->getStereoStates();
    const auto total = juce::jmin (block.getNumSamples(), (size_t) spec.maximumBlockSize);
    const auto chunkInputLength = (size_t) chunkLength / 2;
    float* left = block.getChannelPointer (0);
    float* right = block.getChannelPointer (1);

    // Chunk by chunk of the oversampled signal, as processChunks runs it, with the
    // oversampler's two halves in the same pass.
    for (size_t start = 0; start < total; start += chunkInputLength)
    {
        const auto length = juce::jmin (chunkInputLength, total - start);
        // 100 host samples go in pieces of 32, 32, 32 and 4, which are the oversampled chunks of
        // 64, 64, 64 and 8 that processChunks would make.
        startChunk (2 * (int) length, range);
        FilterKernels::svfEngineChunk (states, svf.getKernelState(), drive.nextChunkGains (2 * length), drivePosition,
                                       left + start, right + start, length);
    }

    oversampler->flushStates();
}

void Filter_SvfEngine::publishDisplayInputs() noexcept
{
    const bool changed = shownMorph != publishedMorph || shownResonance != publishedResonance
                         || shownCutoff != publishedCutoff;

    if (! changed && ! forcePublish)
        return;

    publishedMorph = shownMorph;
    publishedResonance = shownResonance;
    publishedCutoff = shownCutoff;
    forcePublish = false;

    auto& inputs = filterData->svfDisplayInputs;
    inputs.morph = shownMorph;
    inputs.resonance = shownResonance;
    inputs.cutoff = shownCutoff;
    inputs.workingRate = workingRate;
    // Stored last with release order: a reader that sees the flag through an acquire load also
    // sees the four values above.
    inputs.changed.store (true, std::memory_order_release);
}
