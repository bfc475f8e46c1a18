#include "dsp/modulation/KwCorvel_ModEngineHandler.h"

#include "base/VectorClones.h"

#include "dsp/common/GateCtrlSeqData.h"
#include "dsp/common/SampleFill.h"
#include "dsp/modulation/KwEnvfEngine.h"
#include "dsp/modulation/KwGateSeqEngine.h"
#include "dsp/modulation/KwLfoEngine.h"
#include "dsp/modulation/KwMacroEngine.h"
#include "dsp/modulation/KwMathEngine.h"
#include "dsp/modulation/KwRndEngine.h"
#include "dsp/modulation/KwShaperEngine.h"
#include "dsp/modulation/KwStepSeqEngine.h"
#include "dsp/modulation/KwTwodLfoEngine.h"
#include "dsp/modulation/KwXyEngine.h"
#include "dsp/modulation/ModChannelLayout.h"
#include "dsp/modulation/ModDataHandler.h"

#include <algorithm>
#include <bitset>
#include <cstdint>

KwCorvel_ModEngineHandler::KwCorvel_ModEngineHandler (ModDataHandler& model, GateCtrlSeqData& sequencerData)
    : modData (model), gateData (sequencerData)
{
    modData.onRackOrderChanged = [this] { rebuildEngines(); };
    rebuildEngines();
}

KwCorvel_ModEngineHandler::~KwCorvel_ModEngineHandler()
{
    modData.onRackOrderChanged = nullptr;
}

void KwCorvel_ModEngineHandler::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    const juce::ScopedLock lock (buildLock);
    spec = newSpec;
    prepared = true;
    channelsMayVary = allChannels;
    heldExtent = 0;

    const auto& list = engines.getList();

    for (auto* engine : list)
        engine->prepare (spec);

    modData.previousBlockLength = 0;

    for (auto* engine : list)
        engine->reset();
}

void KwCorvel_ModEngineHandler::reset()
{
    modData.previousBlockLength = 0;

    for (auto* engine : engines.read())
        engine->reset();
}

void KwCorvel_ModEngineHandler::setModulationBus (juce::dsp::AudioBlock<float> busView)
{
    const juce::ScopedLock lock (buildLock);
    modulationBus = busView;
    rackChannelsStale = true;   // the channels on the bus may be others
    channelsMayVary = allChannels;
    heldExtent = 0;

    // The channels' distance in floats when each lies the same distance on from the last (an
    // audio buffer's one allocation), else 0.
    busStride = 0;
    const auto numBusChannels = juce::jmin (static_cast<size_t> (numChannels), modulationBus.getNumChannels());
    if (numBusChannels > 1)
    {
        const auto address = [this] (size_t channel)
        { return reinterpret_cast<std::uintptr_t> (modulationBus.getChannelPointer (channel)); };
        const auto distance = address (1) - address (0);
        bool even = address (1) > address (0) && distance % sizeof (float) == 0;

        for (size_t channel = 2; channel < numBusChannels && even; ++channel)
            even = address (channel) - address (channel - 1) == distance;

        busStride = even ? static_cast<std::ptrdiff_t> (distance / sizeof (float)) : 0;
    }

    for (auto* engine : engines.getList())
        engine->setModulationBus (modulationBus);
}

void KwCorvel_ModEngineHandler::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    modData.updateSourcePolarity();

    if (engines.update())
        rackChannelsStale = true;

    const auto numBusChannels = juce::jmin (static_cast<size_t> (numChannels), modulationBus.getNumChannels());

    if (! modData.rackPower)
    {
        // A channel that stayed constant and reads 0 is already clear.
        for (size_t channel = 0; channel < numBusChannels; ++channel)
            if ((channelsMayVary & DeferredHolds::bitOf (static_cast<int> (channel))) != 0
                || modulationBus.getChannelPointer (channel)[0] != 0.0f)
                modulationBus.getSingleChannelBlock (channel).clear();

        channelsMayVary = 0;
        return;
    }

    const auto length = static_cast<int> (modulationBus.getNumSamples());
    const int n = static_cast<int> (context.getOutputBlock().getNumSamples());
    const int previous = modData.previousBlockLength;
    modData.previousBlockLength = n;

    const auto& rack = engines.read();

    // The channels the rack's engines write change only with the rack.
    if (rackChannelsStale)
    {
        takeRackChannels (numBusChannels);
        rackChannelsStale = false;
    }

    // Hold every channel at one sample of the previous block. L - 2 rather than L - 1 is the
    // rack's established reading point; a view of one sample can only be read at 0.
    if (length > 0)
        holdChannels (previous > 0 ? juce::jlimit (0, length - 1, juce::jmin (previous - 1, length - 2)) : -1, n);

    channelsMayVary |= rackChannels;

    // Each engine publishes its display values as soon as it has run: they are its own, and no
    // engine reads them, so a second walk over the rack would only cost its calls. Unless the
    // host of the pieces asks for them once per block instead (publishStates).
    if (publishesEachProcess)
    {
        for (auto* engine : rack)
        {
            engine->process (context);
            engine->publishState();
        }
    }
    else
    {
        for (auto* engine : rack)
            engine->process (context);

        statesUnpublished = true;
    }

    // Every writer has run: a fill still put off is never read.
    deferredHolds.finish();
}

void KwCorvel_ModEngineHandler::publishStates() noexcept
{
    if (! statesUnpublished)
        return;

    statesUnpublished = false;

    for (auto* engine : engines.read())
        engine->publishState();
}

void KwCorvel_ModEngineHandler::takeRackChannels (size_t numBusChannels) noexcept
{
    const auto& rack = engines.read();
    rackChannels = 0;
    rackWritesWhole = 0;
    deferredHolds.resetLaterWrites();

    // From the end of the rack to its start, so that each writer learns what it and the
    // engines after it write.
    for (int position = rack.size(); --position >= 0;)
    {
        const auto* engine = rack[position];
        const int first = engine->getFirstChannel();
        const int count = engine->getNumChannels();

        for (int c = first; c < first + count; ++c)
            if (juce::isPositiveAndBelow (c, numChannels))
                rackChannels |= DeferredHolds::bitOf (c);

        // An engine writes its channels only when all of them are on the bus.
        if (first >= 0 && count > 0 && first + count <= static_cast<int> (numBusChannels))
        {
            rackWritesWhole |= (DeferredHolds::bitOf (count) - 1) << first;

            for (int c = first; c < first + count; ++c)
                deferredHolds.setLaterWrites (c, rackWritesWhole);
        }
    }
}

namespace
{
using Channels = DeferredHolds::Channels;

/** Fills samples from..to-1 of each channel of the set with its sample at `at`. The fills
    inline, in this function's clones: a call per channel cost as much as the short fill
    itself. Out of the hold, which a full rack's pieces run without any fill: their loops took
    the registers the hold then saved and restored every piece. */
KW_VECTOR_CLONES void holdFills (const juce::dsp::AudioBlock<float>& bus, Channels channels, int from, int to,
                                 int at) noexcept
{
    // The view in a local: the fills' stores might alias the caller's, which would then be
    // read again for every channel.
    const auto view = bus;

    for (; channels != 0; channels &= channels - 1)
    {
        auto* samples = view.getChannelPointer (DeferredHolds::lowestOf (channels));
        fillRun (samples, from, to, samples[at]);
    }
}
} // namespace

KW_VECTOR_CLONES void KwCorvel_ModEngineHandler::holdChannels (int heldSample, int numSamples) noexcept
{
    // Only the engines write the bus (and a reset clears it whole), so a channel that no
    // engine wrote since its last fill is constant as far as blocks have reached, and holds
    // its value there already. Fills reach only that far: a longer block first carries each
    // constant channel on over its new samples.
    const auto length = static_cast<int> (modulationBus.getNumSamples());
    const auto numBusChannels = juce::jmin (static_cast<size_t> (numChannels), modulationBus.getNumChannels());
    const int extent = juce::jlimit (heldExtent, length, numSamples);

    if (extent == heldExtent && (channelsMayVary == 0 || heldSample < 0))
        return;

    const auto onBus = DeferredHolds::bitOf (static_cast<int> (numBusChannels)) - 1;

    if (extent > heldExtent)
        if (const auto constant = ~channelsMayVary & onBus; constant != 0)
            holdFills (modulationBus, constant, heldExtent, extent, 0);

    heldExtent = extent;

    if (heldSample < 0)
        return;

    // Every engine writes all its channels over the block it is given, when that is no longer
    // than it was prepared for. Before its writer has run, a channel is read at the slots'
    // sample alone, except by the engines that read it whole (or leave their own channel
    // unwritten), which ask for the fill first: so a channel with a writer needs only that
    // sample now, and its samples past the block.
    const int written = juce::jmin (numSamples, length);
    const bool writersCover = written > 0 && prepared && numSamples <= static_cast<int> (spec.maximumBlockSize);
    const auto putOff = writersCover ? channelsMayVary & rackWritesWhole & onBus : Channels { 0 };

    if (const auto filled = channelsMayVary & onBus & ~putOff; filled != 0)
        holdFills (modulationBus, filled, 0, extent, heldSample);

    if (putOff != 0)
    {
        // The view in a local: the copies' stores might alias the member's.
        const auto bus = modulationBus;
        const int slotSample = juce::jmin (written - 1, KwModEngineBase::modulationSample);
        deferredHolds.start (bus, written, slotSample, putOff);

        // Nearly always the block reaches as far as the fills: a loop without the rest.
        if (extent > written)
        {
            holdFills (bus, putOff, written, extent, heldSample);

            for (auto channels = putOff; channels != 0; channels &= channels - 1)
            {
                auto* samples = bus.getChannelPointer (DeferredHolds::lowestOf (channels));
                samples[slotSample] = samples[heldSample];
            }
        }
        else if (busStride > 0 && std::bitset<DeferredHolds::maxChannels> (putOff).count() * 2 >= numBusChannels)
        {
            // Most channels put off (a full rack) on a bus in one piece of memory: every
            // channel takes the copy, a stride on from the last, without the walk over the
            // set's bits. Any other channel holds one value over the fills' extent already
            // (filled above, or constant), so the copy leaves it as it is. Counted up to 0 from
            // below, from the end of the bus, four channels a turn (the rest first): the step's
            // sum is the loop's test, under three instructions a channel instead of five.
            const auto end = static_cast<std::ptrdiff_t> (numBusChannels) * busStride;
            const float* from = bus.getChannelPointer (0) + end + heldSample;
            float* to = bus.getChannelPointer (0) + end + slotSample;
            std::ptrdiff_t at = -end;

            for (size_t rest = numBusChannels % 4; rest > 0; --rest, at += busStride)
                to[at] = from[at];

            for (const auto stride = busStride; at != 0; at += 4 * stride)
            {
                to[at] = from[at];
                to[at + stride] = from[at + stride];
                to[at + 2 * stride] = from[at + 2 * stride];
                to[at + 3 * stride] = from[at + 3 * stride];
            }
        }
        else
        {
            for (auto channels = putOff; channels != 0; channels &= channels - 1)
            {
                auto* samples = bus.getChannelPointer (DeferredHolds::lowestOf (channels));
                samples[slotSample] = samples[heldSample];
            }
        }
    }

    channelsMayVary &= ~onBus;
}

KwCorvel_ModEngineHandler::EngineList::List KwCorvel_ModEngineHandler::listFor (const std::vector<int>& rackOrder)
{
    EngineList::List next;

    for (int unit : rackOrder)
    {
        auto* engine = findEngine (unit);

        if (engine == nullptr)
            engine = buildEngine (unit);

        if (engine != nullptr)
            next.add (engine);
    }

    return next;
}

void KwCorvel_ModEngineHandler::rebuildEngines()
{
    const juce::ScopedLock lock (buildLock);

    if (modData.isBehindALoad())
        return;

    const auto& current = engines.getList();
    const auto next = listFor (modData.getRackOrderCopy());

    if (! std::equal (next.begin(), next.end(), current.begin(), current.end()))
        engines.publish (next);
}

KwCorvel_ModEngineHandler::StagedEngines KwCorvel_ModEngineHandler::stageEngines (const std::vector<int>& rackOrder)
{
    const juce::ScopedLock lock (buildLock);
    StagedEngines staged;
    staged.engines = listFor (rackOrder);
    staged.sequence = engines.stage (staged.engines);
    return staged;
}

void KwCorvel_ModEngineHandler::createEngine (int unitIndex)
{
    const juce::ScopedLock lock (buildLock);

    if (modData.isBehindALoad())
        return;

    if (auto* engine = buildEngine (unitIndex))
    {
        auto next = engines.getList();
        next.add (engine);
        engines.publish (next);
    }
}

KwModEngineBase* KwCorvel_ModEngineHandler::buildEngine (int unitIndex)
{
    auto engine = makeEngine (unitIndex);
    if (engine == nullptr)
        return nullptr;

    engine->setModulationBus (modulationBus);
    engine->setDeferredHolds (&deferredHolds);

    // An engine built before the rack's first prepare is prepared with it.
    if (prepared)
        engine->prepare (spec);

    return engines.adopt (std::move (engine));
}

int KwCorvel_ModEngineHandler::releaseRetiredEngines()
{
    const juce::ScopedLock lock (buildLock);
    return engines.releaseRetired();
}

std::unique_ptr<KwModEngineBase> KwCorvel_ModEngineHandler::makeEngine (int unitIndex)
{
    const int instance = ModChannelLayout::instanceOf (unitIndex);

    switch (ModChannelLayout::kindOf (unitIndex))
    {
        case ModUnitKind::lfo:
            return std::make_unique<KwLfoEngine> (unitIndex, instance, &modData, &gateData);

        case ModUnitKind::random:
            return std::make_unique<KwRndEngine> (unitIndex, instance, &modData, &gateData);

        case ModUnitKind::envelopeFollower:
            return std::make_unique<KwEnvfEngine> (unitIndex, instance, &modData, &gateData);

        case ModUnitKind::xyPad:
            return std::make_unique<KwXyEngine> (unitIndex, instance, &modData, &gateData);

        case ModUnitKind::stepSequencer:
            return std::make_unique<KwStepSeqEngine> (unitIndex, instance, &modData, &gateData);

        case ModUnitKind::shaper:
            return std::make_unique<KwShaperEngine> (unitIndex, instance, &modData, &gateData);

        case ModUnitKind::twodLfo:
            return std::make_unique<KwTwodLfoEngine> (unitIndex, instance, &modData, &gateData);

        case ModUnitKind::macro:
            return std::make_unique<KwMacroEngine> (unitIndex, instance, &modData, &gateData);

        case ModUnitKind::gateSequencer:
            return std::make_unique<KwGateSeqEngine> (unitIndex, instance, &modData, &gateData);

        case ModUnitKind::math:
            return std::make_unique<KwMathEngine> (unitIndex, instance, &modData, &gateData);

        case ModUnitKind::none:
        default:
            return nullptr;
    }
}

KwModEngineBase* KwCorvel_ModEngineHandler::findEngine (int unitIndex) const noexcept
{
    for (auto* engine : engines.getList())
        if (engine->getUnitIndex() == unitIndex)
            return engine;

    return nullptr;
}

KwModEngineBase* KwCorvel_ModEngineHandler::getEngine (int position) const noexcept
{
    const auto& list = engines.getList();
    return juce::isPositiveAndBelow (position, list.size()) ? list[position] : nullptr;
}
