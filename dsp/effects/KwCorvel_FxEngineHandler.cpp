#include "dsp/effects/KwCorvel_FxEngineHandler.h"

#include "dsp/effects/FxDataHandler.h"
#include "dsp/filter/Filter_EngineHandler.h"
#include "dsp/modulation/ModDataHandler.h"

#include <algorithm>

KwCorvel_FxEngineHandler::KwCorvel_FxEngineHandler (FilterEngineData* filterDataToUse, ModDataHandler* modDataToUse,
                                                    FxDataHandler* fxDataToUse, GateCtrlSeqData* gateDataToUse,
                                                    ScopeSampleFifo* scopeFifoToUse)
    : filterData (filterDataToUse), modData (modDataToUse), fxData (fxDataToUse),
      gateData (gateDataToUse), scopeFifo (scopeFifoToUse)
{
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);

    // Room for every effect type, so a rebuild never grows the list.
    units.reserve (static_cast<size_t> (FxRackOrder::capacity));
}

KwCorvel_FxEngineHandler::~KwCorvel_FxEngineHandler() = default;

const KwFxEngineBase* KwCorvel_FxEngineHandler::getUnit (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, getNumUnits()) ? units[(size_t) index].get() : nullptr;
}

void KwCorvel_FxEngineHandler::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;

    for (auto& scratch : hostScratch)
        scratch.allocate (spec.numChannels, spec.maximumBlockSize);

    mixer.prepare (spec);

    for (auto& unit : units)
        connectAndPrepare (*unit);

    updateLatencySum();
}

void KwCorvel_FxEngineHandler::connectAndPrepare (KwFxEngineBase& unit) const
{
    unit.setModulationBus (modulationBus);
    unit.attachScratch (hostScratch[0].getBlock());
    unit.setScratchBlocks (hostScratch[3].getBlock(), hostScratch[1].getBlock(), hostScratch[2].getBlock());
    unit.prepare (spec);
}

void KwCorvel_FxEngineHandler::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (fxData->fetchRackOrder() && ! unitsMatchOrder())
        rebuildUnits();

    mixer.setWetMixProportion (fxData->rackPower ? 1.0f : 0.0f);

    auto& block = context.getOutputBlock();
    mixer.pushDrySamples (block);

    for (auto& unit : units)
        unit->process (context);

    for (auto& unit : units)
        unit->blockFinished();

    mixer.mixWetSamples (block);

    // Units change latency outside a rebuild too (the main filter switching engines).
    updateLatencySum();
}

bool KwCorvel_FxEngineHandler::unitsMatchOrder() const noexcept
{
    auto unit = units.begin();

    for (const int type : fxData->getAudioRackOrder())
    {
        if (! buildsUnitFor (type))
            continue;

        if (unit == units.end() || (*unit)->getUnitType() != type)
            return false;

        ++unit;
    }

    return unit == units.end();
}

void KwCorvel_FxEngineHandler::rebuildUnits()
{
    const auto& order = fxData->getAudioRackOrder();
    const auto hasUnit = [this] (int type)
    {
        return std::any_of (units.begin(), units.end(), [type] (const auto& u) { return u->getUnitType() == type; });
    };

    for (const int type : order)
        if (! hasUnit (type))
            if (auto unit = createUnit (type))
                units.push_back (std::move (unit));

    units.erase (std::remove_if (units.begin(), units.end(),
                                 [&order] (const auto& u) { return std::find (order.begin(), order.end(), u->getUnitType()) == order.end(); }),
                 units.end());

    size_t position = 0;

    for (const int type : order)
    {
        const auto found = std::find_if (units.begin() + (std::ptrdiff_t) position, units.end(),
                                         [type] (const auto& u) { return u->getUnitType() == type; });

        if (found != units.end())
            std::iter_swap (units.begin() + (std::ptrdiff_t) position++, found);
    }

    updateLatencySum();
}

std::unique_ptr<KwFxEngineBase> KwCorvel_FxEngineHandler::createUnit (int type) const
{
    if (! buildsUnitFor (type))
        return {};

    auto unit = std::make_unique<Filter_EngineHandler> (filterData, modData, fxData, gateData);
    connectAndPrepare (*unit);
    return unit;
}

void KwCorvel_FxEngineHandler::updateLatencySum() noexcept
{
    int sum = 0;
    for (const auto& unit : units)
        sum += unit->getLatencySamples();

    if (sum != latencySum)
    {
        latencySum = sum;
        latencyChanged = true;
    }
}

void KwCorvel_FxEngineHandler::reset()
{
    modData->previousBlockLength = 0;
    modulationBus.clear();

    for (auto& unit : units)
        unit->reset();

    mixer.reset();
}

void KwCorvel_FxEngineHandler::setModulationBus (juce::dsp::AudioBlock<float> busView)
{
    modulationBus = busView;

    for (auto& unit : units)
        unit->setModulationBus (modulationBus);
}
