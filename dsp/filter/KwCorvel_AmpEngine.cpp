/*
 * Sets pan and level from the modulated parameters at the start of each block, then lets one
 * combined stage apply both to the audio.
 */
#include "dsp/filter/KwCorvel_AmpEngine.h"

#include "dsp/filter/FilterEngineData.h"

KwCorvel_AmpEngine::KwCorvel_AmpEngine (FilterEngineData* filterDataToUse, ModDataHandler* modDataToUse)
    : filterData (filterDataToUse), modData (modDataToUse)
{
}

KwCorvel_AmpEngine::~KwCorvel_AmpEngine() = default;

void KwCorvel_AmpEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    // Centre and unity are set before the stage is prepared; the first block then brings the real
    // settings.
    panAndLevel.setPan (0.0f);
    panAndLevel.setGainLinear (1.0f);
    panAndLevel.prepare (spec.sampleRate);
}

void KwCorvel_AmpEngine::updateParameters (int numSamples) noexcept
{
    reads.startBlock (numSamples);
    const float pan = reads.value (filterData->pan, 0.0f, 1.0f);
    // Turns 0..1 into -1..1: 0.25 becomes -0.5, halfway to the left, and 0.5 is the centre.
    panAndLevel.setPan (juce::jlimit (-1.0f, 1.0f, 2.0f * pan - 1.0f));

    // Linear level: 0 is silence, 1 unity.
    panAndLevel.setGainLinear (reads.value (filterData->level, 0.0f, 1.0f));
}

void KwCorvel_AmpEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    updateParameters (static_cast<int> (context.getOutputBlock().getNumSamples()));
    panAndLevel.process (context);
}

void KwCorvel_AmpEngine::reset()
{
    panAndLevel.reset();
}
