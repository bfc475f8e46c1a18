/*
 * Keeps the list of effect units in step with the chain order and runs it on the audio block.
 * Builders work under buildLock: listFor reuses or creates units, then publish or stage passes the
 * list on, and the latency sum follows the newest list. The audio thread takes no lock; it picks
 * up a list at the start of process and runs that list to the end of the block. The newest list
 * and the running one can therefore differ for a while.
 */
#include "dsp/effects/rack/KwCorvel_FxEngineHandler.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/mainfilter/Filter_EngineHandler.h"

#include <algorithm>

KwCorvel_FxEngineHandler::KwCorvel_FxEngineHandler (FilterEngineData* filterDataToUse, ModDataHandler* modDataToUse,
                                                    FxDataHandler* fxDataToUse, GateCtrlSeqData* gateDataToUse,
                                                    ScopeSampleFifo* scopeFifoToUse)
    : filterData (filterDataToUse), modData (modDataToUse), fxData (fxDataToUse),
      gateData (gateDataToUse), scopeFifo (scopeFifoToUse)
{
    // The callback captures this and the destructor clears it through the same pointer, so fxData
    // must not be null and must outlive the rack.
    fxData->onRackOrderChanged = [this] { rebuildUnits(); };
    rebuildUnits();
}

KwCorvel_FxEngineHandler::~KwCorvel_FxEngineHandler()
{
    fxData->onRackOrderChanged = nullptr;
}

const KwFxEngineBase* KwCorvel_FxEngineHandler::getUnit (int index) const noexcept
{
    const auto& list = units.getList();
    return juce::isPositiveAndBelow (index, list.size()) ? list[index] : nullptr;
}

void KwCorvel_FxEngineHandler::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    const juce::ScopedLock lock (buildLock);
    spec = newSpec;

    // Storage comes first, because the units receive views of these blocks below.
    for (auto& scratch : hostScratch)
        scratch.allocate (spec.numChannels, spec.maximumBlockSize);

    mixer.prepare (spec, maximumLatencySamples (spec.sampleRate));
    // Must be set before the loop, as connectAndPrepare skips the unit's prepare while it is
    // false.
    prepared = true;

    for (auto* unit : units.getList())
        connectAndPrepare (*unit);

    updateLatencySum();
}

void KwCorvel_FxEngineHandler::connectAndPrepare (KwFxEngineBase& unit) const
{
    unit.setModulationBus (modulationBus);
    unit.attachScratch (hostScratch[0].getBlock());
    unit.setScratchBlocks (hostScratch[3].getBlock(), hostScratch[1].getBlock(), hostScratch[2].getBlock());

    // A unit built before the rack's first prepare is prepared with it.
    if (prepared)
        unit.prepare (spec);
}

void KwCorvel_FxEngineHandler::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    units.update();
    const auto& rack = units.read();

    // Summed from the list running in this block, since latencySum may already describe a newer
    // one.
    int latency = 0;
    for (auto* unit : rack)
        latency += unit->getLatencySamples();

    mixer.setLatency (latency);
    mixer.setWetMixProportion (fxData->rackPower ? 1.0f : 0.0f);

    auto& block = context.getOutputBlock();
    // The dry signal has to be taken before the units overwrite the block in place.
    mixer.pushDrySamples (block);

    for (auto* unit : rack)
        unit->process (context);

    // A separate pass, so no unit gets blockFinished until the whole rack has processed the block.
    for (auto* unit : rack)
        unit->blockFinished();

    mixer.mixWetSamples (block);
}

KwCorvel_FxEngineHandler::UnitList::List KwCorvel_FxEngineHandler::listFor (const FxRackOrder& order)
{
    const auto& current = units.getList();
    UnitList::List next;

    for (const int type : order)
    {
        if (! buildsUnitFor (type))
            continue;

        // Units are matched by type, so one that stays keeps its object and its running state.
        // With a type 0 unit present, the order 0, 3, 0 yields one unit: 3 is not built, and the
        // second 0 finds a unit already in next.
        const auto found = std::find_if (current.begin(), current.end(),
                                         [type] (const KwFxEngineBase* unit) { return unit->getUnitType() == type; });
        auto* unit = found != current.end() ? *found : units.adopt (createUnit (type));

        if (unit != nullptr && std::find (next.begin(), next.end(), unit) == next.end())
            next.add (unit);
    }

    return next;
}

void KwCorvel_FxEngineHandler::rebuildUnits()
{
    const juce::ScopedLock lock (buildLock);

    if (fxData->isBehindALoad())
        return;

    const auto& current = units.getList();
    const auto next = listFor (fxData->getRackOrder());

    // An order that results in the same units in the same sequence is not handed over again.
    if (! std::equal (next.begin(), next.end(), current.begin(), current.end()))
        units.publish (next);

    updateLatencySum();
}

KwCorvel_FxEngineHandler::StagedUnits KwCorvel_FxEngineHandler::stageUnits (const FxRackOrder& order)
{
    const juce::ScopedLock lock (buildLock);
    StagedUnits staged;
    // The sequence number stays with its list, because installUnits needs both to switch the audio
    // thread over.
    staged.units = listFor (order);
    staged.sequence = units.stage (staged.units);
    updateLatencySum();
    return staged;
}

int KwCorvel_FxEngineHandler::releaseRetiredUnits()
{
    const juce::ScopedLock lock (buildLock);
    return units.releaseRetired();
}

std::unique_ptr<KwFxEngineBase> KwCorvel_FxEngineHandler::createUnit (int type) const
{
    if (! buildsUnitFor (type))
        return {};

    auto unit = std::make_unique<Filter_EngineHandler> (filterData, modData, fxData, gateData);
    // Connected and prepared before it is returned, so the unit is ready before a list containing
    // it is handed over.
    connectAndPrepare (*unit);
    return unit;
}

void KwCorvel_FxEngineHandler::updateLatencySum() noexcept
{
    int sum = 0;
    for (const auto* unit : units.getList())
        sum += unit->getLatencySamples();

    // The flag is raised only on a real change, so a rebuild with equal latency does not make the
    // host update.
    if (sum != latencySum)
    {
        latencySum = sum;
        latencyChanged = true;
    }
}

void KwCorvel_FxEngineHandler::reset()
{
    modulationBus.clear();

    // Resets the units the audio thread runs, which may not yet be those of the newest list.
    for (auto* unit : units.read())
        unit->reset();

    mixer.reset();
}

void KwCorvel_FxEngineHandler::setModulationBus (juce::dsp::AudioBlock<float> busView)
{
    const juce::ScopedLock lock (buildLock);
    // The view is also stored, so units built later receive it in connectAndPrepare; the lock
    // keeps a build from running between the two steps.
    modulationBus = busView;

    for (auto* unit : units.getList())
        unit->setModulationBus (modulationBus);
}
