#include "dsp/effects/mainfilter/Filter_EngineHandler.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/filter/FilterEngineData.h"
#include "dsp/filter/Filter_DualEngine.h"
#include "dsp/filter/Filter_FormantEngine.h"
#include "dsp/filter/Filter_ResoEngine.h"
#include "dsp/filter/Filter_ResonatorEngine.h"
#include "dsp/filter/Filter_SvfEngine.h"
#include "dsp/filter/Filter_XoverEngine.h"
#include "dsp/common/GateCtrlSeqData.h"

Filter_EngineHandler::Filter_EngineHandler (FilterEngineData* filterDataToUse, ModDataHandler* modDataToUse,
                                            FxDataHandler* fxDataToUse, GateCtrlSeqData* gateDataToUse)
    : KwFxEngineBase (0, fxDataToUse, modDataToUse, gateDataToUse),
      ampStage (filterDataToUse, modDataToUse),
      filterData (filterDataToUse)
{
    for (int type = 0; type < numFilterTypes; ++type)
        engines[(size_t) type] = createEngine (type);

    // Hosts may ask for the latency before they prepare anything.
    latency = largestEngineLatency();
}

Filter_EngineHandler::~Filter_EngineHandler() = default;

std::unique_ptr<Filter_EngineBase> Filter_EngineHandler::createEngine (int filterType) const
{
    switch (juce::jlimit (0, numFilterTypes - 1, filterType))
    {
        case 1:  return std::make_unique<Filter_ResoEngine> (filterData, modData, fxData, gateData);
        case 2:  return std::make_unique<Filter_DualEngine> (filterData, modData, fxData, gateData);
        case 3:  return std::make_unique<Filter_XoverEngine> (filterData, modData, fxData, gateData);
        case 4:  return std::make_unique<Filter_FormantEngine> (filterData, modData, fxData, gateData);
        case 5:  return std::make_unique<Filter_ResonatorEngine> (filterData, modData, fxData, gateData);
        default: return std::make_unique<Filter_SvfEngine> (filterData, modData, fxData, gateData);
    }
}

int Filter_EngineHandler::largestEngineLatency() const
{
    int largest = 0;
    for (const auto& engine : engines)
        largest = juce::jmax (largest, juce::jlimit (0, maximumEngineLatency, engine->getLatencySamples()));

    return largest;
}

const Filter_EngineBase* Filter_EngineHandler::getEngine() const noexcept
{
    return engineType >= 0 ? engines[(size_t) engineType].get() : nullptr;
}

void Filter_EngineHandler::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    KwFxEngineBase::prepare (newSpec);
    updateRampLengths();

    for (auto& engine : engines)
        engine->prepare (spec);

    latency = largestEngineLatency();

    for (size_t type = 0; type < engines.size(); ++type)
    {
        latencyAlign[type].prepare (static_cast<int> (spec.numChannels), maximumEngineLatency);
        latencyAlign[type].setDelay (latency - engines[type]->getLatencySamples());
    }

    ampStage.prepare (spec);
    mixer.prepare (spec, maximumEngineLatency);
    mixer.setLatency (latency);
    dryDelay.prepare (spec);
    dryDelay.setMaximumDelayInSamples (maximumEngineLatency);
    dryDelay.setDelay (static_cast<float> (latency));
    crossfadeGain.reset (spec.sampleRate, crossfadeSeconds);

    reset();
    prepared = true;
}

void Filter_EngineHandler::reset()
{
    for (const int type : { engineType, fadingType })
        if (type >= 0)
            engines[(size_t) type]->reset();

    fadingType = -1;
    crossfadeGain.setCurrentAndTargetValue (1.0f);
    ampStage.reset();
    mixer.reset();
    dryDelay.reset();

    for (auto& delay : latencyAlign)
        delay.reset();
}

void Filter_EngineHandler::setModulationBus (juce::dsp::AudioBlock<float> busView)
{
    KwFxEngineBase::setModulationBus (busView);
    mixRead.setBus (busView);
    ampStage.setModulationBus (busView);

    for (auto& engine : engines)
        engine->setModulationBus (busView);
}

void Filter_EngineHandler::updateEngineAndMix (bool powerOn, int numSamples)
{
    // A type from a damaged state or host is clamped, so there is always an engine.
    const int type = juce::jlimit (0, numFilterTypes - 1, filterData->filterType.load());

    if (engineType < 0)
    {
        engineType = type;
    }
    else if (type != engineType && ! isCrossfading())
    {
        // The new engine starts from its reset state and fades in over the one that ran,
        // which fades out; a change during the fade waits for its end.
        fadingType = engineType;
        engineType = type;
        engines[(size_t) type]->reset();
        latencyAlign[(size_t) type].reset();
        crossfadeGain.setCurrentAndTargetValue (0.0f);
        crossfadeGain.setTargetValue (1.0f);

        if (! crossfadeGain.isSmoothing())
            fadingType = -1;
    }

    mixRead.startBlock (numSamples);
    const float mix = mixRead.value (filterData->mix, 1.0e-6f, 1.0f);
    mixer.setWetMixProportion (powerOn ? mix : 0.0f);
}

void Filter_EngineHandler::runEngine (int type, const juce::dsp::AudioBlock<float>& block) noexcept
{
    auto view = block;
    engines[(size_t) type]->process (juce::dsp::ProcessContextReplacing<float> (view));
    latencyAlign[(size_t) type].process (block);
}

void Filter_EngineHandler::crossfade (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto numChannels = block.getNumChannels();
    const auto numSamples = block.getNumSamples();

    // Without room for the second engine's copy the new engine takes over at once.
    if (auxScratch.getNumChannels() < numChannels || auxScratch.getNumSamples() < numSamples)
    {
        fadingType = -1;
        crossfadeGain.setCurrentAndTargetValue (1.0f);
        runEngine (engineType, block);
        return;
    }

    // With p ramping from 0 to 1 the output is p new (p x) + (1 - p^2) old (x): the new
    // engine's input fades in too, so an engine that starts from silence (a resonator's
    // empty delay lines) never sees the signal start with a jump, while whatever its reset
    // left in its filters is faded; for engines that pass the signal alike the gains sum
    // to 1 throughout. The old engine hears the signal to the end.
    const auto old = auxScratch.getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples);
    old.copyFrom (block);

    auto inputFade = crossfadeGain;
    for (size_t i = 0; i < numSamples; ++i)
    {
        const float gain = inputFade.getNextValue();

        for (size_t channel = 0; channel < numChannels; ++channel)
            block.getChannelPointer (channel)[i] *= gain;
    }

    runEngine (engineType, block);
    runEngine (fadingType, old);

    for (size_t i = 0; i < numSamples; ++i)
    {
        const float gain = crossfadeGain.getNextValue();
        const float oldGain = 1.0f - gain * gain;

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto& sample = block.getChannelPointer (channel)[i];
            sample = sample * gain + old.getChannelPointer (channel)[i] * oldGain;
        }
    }

    if (! crossfadeGain.isSmoothing())
        fadingType = -1;
}

void Filter_EngineHandler::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const int numSamples = static_cast<int> (block.getNumSamples());
    const bool powerOn = filterData->power;

    updateEngineAndMix (powerOn, numSamples);

    const int lane = fxData->mainFilterLane;
    const bool switching = ! powerOn || (gateData->ctrlSeqPower && lane > 0);
    juce::dsp::AudioBlock<float> dry;

    if (switching && numSamples > 0)
    {
        const auto numChannels = juce::jmin (block.getNumChannels(), dryScratch.getNumChannels());
        dry = dryScratch.getSubsetChannelBlock (0, numChannels).getSubBlock (0, (size_t) numSamples);
        dry.copyFrom (block);

        int start = 0;
        bool on = false;

        if (powerOn)
        {
            // The dry copy waits for the engine, so both paths stay aligned while switching.
            dryDelay.process (juce::dsp::ProcessContextReplacing<float> (dry));
            const auto state = gateData->getLaneState (lane);
            start = juce::jmax (0, juce::jmin (state.eventOffset, numSamples - 2));
            on = state.gate;
        }

        dryRamp.setTargetValue (on ? 0.0f : 1.0f);
        wetRamp.setTargetValue (on ? 1.0f : 0.0f);
        applySwitchingRamps (block, dry, start);
    }

    mixer.pushDrySamples (block);

    if (isCrossfading())
        crossfade (block);
    else
        runEngine (engineType, block);

    ampStage.process (context);
    mixer.mixWetSamples (block);

    if (dry.getNumSamples() > 0)
        block.getSubsetChannelBlock (0, dry.getNumChannels()).add (dry);

    // Finite input loud enough to overflow leaves NaN or infinities in a filter's state, or
    // a ringing far beyond any level the final clip lets through, that would take the sound
    // for good or for many seconds. Its last sample shows such a state; a reset brings the
    // sound back as soon as the input is sane again.
    if (numSamples > 0 && ! endsWithinSaneLevel (block))
        reset();
}

bool Filter_EngineHandler::endsWithinSaneLevel (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto last = static_cast<int> (block.getNumSamples()) - 1;

    // A comparison that NaN fails as well.
    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
        if (! (std::abs (block.getSample (static_cast<int> (channel), last)) <= saneLevelLimit))
            return false;

    return true;
}

void Filter_EngineHandler::applySwitchingRamps (const juce::dsp::AudioBlock<float>& block,
                                                const juce::dsp::AudioBlock<float>& dry, int start) noexcept
{
    const auto head = static_cast<size_t> (start);
    const auto numSamples = block.getNumSamples();

    // Before the lane's event the ramps hold; from it on they move sample by sample.
    if (head > 0)
    {
        dry.getSubBlock (0, head).multiplyBy (dryRamp.getCurrentValue());
        block.getSubBlock (0, head).multiplyBy (wetRamp.getCurrentValue());
    }

    for (size_t i = head; i < numSamples; ++i)
    {
        const float dryGain = dryRamp.getNextValue();
        const float wetGain = wetRamp.getNextValue();

        for (size_t channel = 0; channel < dry.getNumChannels(); ++channel)
            dry.getChannelPointer (channel)[i] *= dryGain;

        for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
            block.getChannelPointer (channel)[i] *= wetGain;
    }
}
