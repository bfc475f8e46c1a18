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
    panAndLevel.setPan (0.0f);
    panAndLevel.setGainLinear (1.0f);
    panAndLevel.prepare (spec.sampleRate);
}

void KwCorvel_AmpEngine::updateParameters (int numSamples) noexcept
{
    const float pan = modulatedValue (*amountCurves2, modulationBus, filterData->pan, numSamples, 0.0f, 1.0f);
    panAndLevel.setPan (juce::jlimit (-1.0f, 1.0f, 2.0f * pan - 1.0f));

    // Linear level: 0 is silence, 1 unity.
    panAndLevel.setGainLinear (modulatedValue (*amountCurves2, modulationBus, filterData->level, numSamples, 0.0f, 1.0f));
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
