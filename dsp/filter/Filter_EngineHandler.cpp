/*
 * Runs the main filter for each block and crossfades it with the unfiltered signal when it is
 * switched. process first brings the engine and mix up to date, then fades the input, hands it to
 * the mixer as dry signal, and runs the engine and level stage in place. A separately faded dry
 * copy is added last. The order matters because these stages overwrite the same block.
 */
#include "dsp/filter/Filter_EngineHandler.h"

#include "dsp/effects/FxDataHandler.h"
#include "dsp/filter/FilterEngineData.h"
#include "dsp/filter/Filter_DualEngine.h"
#include "dsp/filter/Filter_FormantEngine.h"
#include "dsp/filter/Filter_ResoEngine.h"
#include "dsp/filter/Filter_ResonatorEngine.h"
#include "dsp/filter/Filter_SvfEngine.h"
#include "dsp/filter/Filter_XoverEngine.h"
#include "dsp/modulation/GateCtrlSeqData.h"

Filter_EngineHandler::Filter_EngineHandler (FilterEngineData* filterDataToUse, ModDataHandler* modDataToUse,
                                            FxDataHandler* fxDataToUse, GateCtrlSeqData* gateDataToUse)
    : KwFxEngineBase (0, fxDataToUse, modDataToUse, gateDataToUse),
      ampStage (filterDataToUse, modDataToUse),
      filterData (filterDataToUse)
{
    // Under this rule the gains are square roots of the proportions, so a mix of 0.5 gives dry and
    // wet about 0.707 each.
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
}

Filter_EngineHandler::~Filter_EngineHandler() = default;

std::unique_ptr<Filter_EngineBase> Filter_EngineHandler::createEngine (int filterType) const
{
    // After the clamp only type 0 reaches the default case; 9 builds type 5 and -3 builds type 0.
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

void Filter_EngineHandler::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    KwFxEngineBase::prepare (newSpec);
    updateRampLengths();

    // There is no engine before the first block. One that already exists must be prepared here,
    // since updateEngineAndMix prepares an engine only when the type changes.
    if (engine != nullptr)
        engine->prepare (spec);

    ampStage.prepare (spec);
    mixer.prepare (spec);
    dryDelay.prepare (spec);
    // The delay line is constructed with a maximum of 0, so it needs this room before
    // updateEngineAndMix sets a delay.
    dryDelay.setMaximumDelayInSamples (maximumEngineLatency);

    reset();
    prepared = true;
}

void Filter_EngineHandler::reset()
{
    if (engine != nullptr)
        engine->reset();

    ampStage.reset();
    mixer.reset();
}

void Filter_EngineHandler::setModulationBus (juce::dsp::AudioBlock<float> busView)
{
    // Engines built later receive the bus in updateEngineAndMix; the level stage and a current
    // engine are given it here.
    KwFxEngineBase::setModulationBus (busView);
    ampStage.setModulationBus (busView);

    if (engine != nullptr)
        engine->setModulationBus (busView);
}

int Filter_EngineHandler::getLatencySamples() const
{
    // Reads 0 until the first block has built an engine.
    return engine != nullptr ? engine->getLatencySamples() : 0;
}

void Filter_EngineHandler::updateEngineAndMix (bool powerOn, int numSamples)
{
    // A type from a damaged state or host is clamped, so there is always an engine.
    const int type = juce::jlimit (0, numFilterTypes - 1, filterData->filterType.load());

    // engineType starts at -1, which no clamped type equals, so the first block builds an engine.
    if (type != engineType)
    {
        engine = createEngine (type);
        engine->prepare (spec);
        engine->setModulationBus (modulationBus);

        // Both the mixer and dryDelay are sized for maximumEngineLatency, so the delay must stay
        // within it.
        const auto latency = static_cast<float> (juce::jlimit (0, maximumEngineLatency, engine->getLatencySamples()));
        mixer.setWetLatency (latency);
        dryDelay.setDelay (latency);
        engineType = type;
    }

    const float mix = modulatedValue (*amountCurves, modulationBus, filterData->mix, numSamples, 1.0e-6f, 1.0f);
    // With the power off the wet share goes to 0, whatever the mix parameter says.
    mixer.setWetMixProportion (powerOn ? mix : 0.0f);
}

void Filter_EngineHandler::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const int numSamples = static_cast<int> (block.getNumSamples());
    const bool powerOn = filterData->power;

    updateEngineAndMix (powerOn, numSamples);

    const int lane = fxData->mainFilterLane;
    // Lane 0 does not switch the unit, even while the control sequencer is on.
    const bool switching = ! powerOn || (gateData->ctrlSeqPower && lane > 0);
    juce::dsp::AudioBlock<float> dry;

    if (switching && numSamples > 0)
    {
        const auto numChannels = juce::jmin (block.getNumChannels(), dryScratch.getNumChannels());
        dry = dryScratch.getSubsetChannelBlock (0, numChannels).getSubBlock (0, (size_t) numSamples);
        // Taken before applySwitchingRamps scales the block, so the copy starts at full level.
        dry.copyFrom (block);

        int start = 0;
        bool on = false;

        if (powerOn)
        {
            // The dry copy waits for the engine, so both paths stay aligned while switching.
            dryDelay.process (juce::dsp::ProcessContextReplacing<float> (dry));
            const auto state = gateData->getLaneState (lane);
            // Leaves at least two samples for the ramps where the block has them: an event at 63
            // of 64 samples moves to 62, and a one-sample block starts at 0.
            start = juce::jmax (0, juce::jmin (state.eventOffset, numSamples - 2));
            on = state.gate;
        }

        dryRamp.setTargetValue (on ? 0.0f : 1.0f);
        wetRamp.setTargetValue (on ? 1.0f : 0.0f);
        // The wet ramp scales the engine's input, not its output, so the filter can ring out after
        // the lane closes.
        applySwitchingRamps (block, dry, start);
    }

    // Pushed after the ramps, so the mixer's dry part fades too, and before the engine overwrites
    // the block.
    mixer.pushDrySamples (block);

    if (engine != nullptr)
        engine->process (context);

    // Runs before the mix, so level and pan shape only the wet signal.
    ampStage.process (context);
    mixer.mixWetSamples (block);

    // dry stays empty when nothing is switching. Adding it after the mixer keeps its level
    // independent of the mix setting.
    if (dry.getNumSamples() > 0)
        block.getSubsetChannelBlock (0, dry.getNumChannels()).add (dry);
}

void Filter_EngineHandler::applySwitchingRamps (const juce::dsp::AudioBlock<float>& block,
                                                const juce::dsp::AudioBlock<float>& dry, int start) noexcept
{
    const auto head = static_cast<size_t> (start);
    const auto numSamples = block.getNumSamples();

    // Before the lane's event the ramps hold; from it on they move sample by sample.
    if (head > 0)
    {
        // Reading the current value does not advance the ramps. With start at 40, samples 0 to 39
        // share one gain and the movement begins at sample 40.
        dry.getSubBlock (0, head).multiplyBy (dryRamp.getCurrentValue());
        block.getSubBlock (0, head).multiplyBy (wetRamp.getCurrentValue());
    }

    for (size_t i = head; i < numSamples; ++i)
    {
        // Each ramp advances once per sample, outside the channel loops; advancing per channel
        // would double its speed in stereo and give the channels different gains.
        const float dryGain = dryRamp.getNextValue();
        const float wetGain = wetRamp.getNextValue();

        for (size_t channel = 0; channel < dry.getNumChannels(); ++channel)
            dry.getChannelPointer (channel)[i] *= dryGain;

        for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
            block.getChannelPointer (channel)[i] *= wetGain;
    }
}
