/*
 * Filters a block in place at twice the host rate, through up to two filters in series or in
 * parallel. Each block first refreshes the enabled filters' parameters, then takes one of two
 * routes: a fused stereo loop that upsamples, filters and downsamples chunk by chunk, or a general
 * route that runs those steps over the whole block. Both routes use the same filter objects and
 * oversampler. Until prepare has built the oversampler, process returns with the audio untouched.
 */
#include "dsp/filter/Filter_DualEngine.h"

#include "dsp/filter/FilterEngineData.h"

Filter_DualEngine::Filter_DualEngine (FilterEngineData* filterDataToUse, ModDataHandler* modDataToUse,
                                      FxDataHandler* fxDataToUse, GateCtrlSeqData* gateDataToUse)
    : Filter_EngineBase (filterDataToUse, modDataToUse, fxDataToUse, gateDataToUse)
{
}

Filter_DualEngine::~Filter_DualEngine() = default;

void Filter_DualEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    // A mono host gives 1 and a six-channel host gives 2; the lower bound keeps the oversampler
    // and scratch buffer from being built with no channels.
    numProcessedChannels = juce::jlimit (1, 2, static_cast<int> (spec.numChannels));
    const float fs = static_cast<float> (spec.sampleRate);
    workingRate = fs < 192000.0f ? 2.0f * fs : fs;

    oversampler = std::make_unique<HalfBandOversampler> (static_cast<size_t> (numProcessedChannels));
    oversampler->initProcessing (spec.maximumBlockSize);

    // The filters run on the oversampled signal, yet their coefficients use the host rate.
    const juce::dsp::ProcessSpec filterSpec { spec.sampleRate, spec.maximumBlockSize,
                                              static_cast<juce::uint32> (numProcessedChannels) };

    for (auto& filter : filters)
    {
        filter.prepare (filterSpec);
        filter.setWorkingRate (workingRate);
        filter.setChunkLength (chunkLength);
    }

    // Upsampling doubles the length, so a 512-sample block needs 1024 samples here. process
    // rejects longer blocks, so its copy fits.
    parallelScratch.setSize (numProcessedChannels, 2 * static_cast<int> (spec.maximumBlockSize));
    parallelScratch.clear();

    reset();
}

void Filter_DualEngine::reset()
{
    for (auto& filter : filters)
        filter.reset();

    if (oversampler != nullptr)
        oversampler->reset();
}

int Filter_DualEngine::getLatencySamples() const
{
    // Uses the static design value, not the oversampler object, so it also works before prepare.
    return oversamplerLatency();
}

void Filter_DualEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& output = context.getOutputBlock();
    const int numSamples = static_cast<int> (output.getNumSamples());
    const auto numChannels = juce::jmin (output.getNumChannels(), static_cast<size_t> (numProcessedChannels));

    // An empty block has no sample to read modulation from.
    if (numSamples < 1 || numChannels == 0 || oversampler == nullptr
        || numSamples > static_cast<int> (spec.maximumBlockSize))
        return;

    const auto& section = filterData->dual;
    // Read once per block, so a filter enabled midway cannot run without the parameter update
    // below.
    const bool enabled[2] { section.filters[0].enabled, section.filters[1].enabled };

    for (size_t i = 0; i < filters.size(); ++i)
        if (enabled[i])
            filters[i].updateParameters (section, modulationBus, numSamples);

    auto block = output.getSubsetChannelBlock (0, numChannels);
    const int routing = section.routing;

    // Each fused chunk takes chunkLength / 2 host samples, so the length must be even: 64 gives 32
    // in and 64 oversampled, while 63 would give 31 and only 62.
    if (numChannels == 2 && oversampler->hasStereoStates() && chunkLength % 2 == 0)
    {
        processStereo (block, enabled, routing);
        return;
    }

    auto upsampled = oversampler->processSamplesUp (block);
    const juce::dsp::ProcessContextReplacing<float> upsampledContext (upsampled);

    if (routing == series)
    {
        for (size_t i = 0; i < filters.size(); ++i)
            if (enabled[i])
                filters[i].process (upsampledContext);
    }
    else if (routing == parallel)
    {
        // A disabled filter contributes its input unchanged.
        auto copy = juce::dsp::AudioBlock<float> (parallelScratch)
                        .getSubsetChannelBlock (0, upsampled.getNumChannels())
                        .getSubBlock (0, upsampled.getNumSamples());
        // Must precede filter 0, which overwrites upsampled in place; a later copy would feed its
        // output into filter 1.
        copy.copyFrom (upsampled);

        if (enabled[0])
            filters[0].process (upsampledContext);

        if (enabled[1])
            filters[1].process (juce::dsp::ProcessContextReplacing<float> (copy));

        // Averaging keeps the level: with both filters disabled, (x + x) * 0.5 is x again.
        upsampled.add (copy).multiplyBy (0.5f);
    }

    oversampler->processSamplesDown (block);
}

void Filter_DualEngine::processStereo (const juce::dsp::AudioBlock<float>& block, const bool* enabled, int routing) noexcept
{
    const auto states = oversampler->getStereoStates();
    const auto total = block.getNumSamples();
    const auto chunkInputLength = (size_t) chunkLength / 2;
    float* left = block.getChannelPointer (0);
    float* right = block.getChannelPointer (1);
    // Any other routing value skips both filters, as in process, where neither branch then runs.
    const bool filtering = routing == series || routing == parallel;

    // Chunk by chunk of the oversampled signal, as the filters run it, with both filters and
    // the oversampler's two halves in the same pass.
    for (size_t start = 0; start < total; start += chunkInputLength)
    {
        // The last chunk takes what is left: 100 samples run as 32, 32, 32 and 4.
        const auto length = juce::jmin (chunkInputLength, total - start);
        FilterKernels::DualFilterStage stages[2];

        for (size_t i = 0; i < filters.size(); ++i)
        {
            if (! enabled[i] || ! filtering)
                continue;

            // Filters count oversampled samples, hence the doubling. A full chunk of 64 exactly
            // fills resonances[i], so chunkLength must not grow past that array.
            filters[i].startChunk (2 * (int) length);
            stages[i] = filters[i].chunkStage (2 * length, resonances[i].data());
        }

        FilterKernels::dualEngineChunk (states, stages[0], stages[1], routing == parallel, left + start, right + start,
                                        length);
    }

    oversampler->flushStates();
}
