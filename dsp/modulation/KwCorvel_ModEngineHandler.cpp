#include "dsp/modulation/KwCorvel_ModEngineHandler.h"

#include "dsp/modulation/GateCtrlSeqData.h"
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

KwCorvel_ModEngineHandler::KwCorvel_ModEngineHandler (ModDataHandler& model, GateCtrlSeqData& sequencerData)
    : modData (model), gateData (sequencerData)
{
    // Room for every unit, so that adding engines never grows the list on the audio thread.
    engines.reserve (static_cast<size_t> (ModChannelLayout::numUnitIndexes));
}

KwCorvel_ModEngineHandler::~KwCorvel_ModEngineHandler() = default;

void KwCorvel_ModEngineHandler::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;

    for (auto& engine : engines)
        engine->prepare (spec);

    reset();
}

void KwCorvel_ModEngineHandler::reset()
{
    modData.previousBlockLength = 0;

    for (auto& engine : engines)
        engine->reset();
}

void KwCorvel_ModEngineHandler::setModulationBus (juce::dsp::AudioBlock<float> busView)
{
    modulationBus = busView;

    for (auto& engine : engines)
        engine->setModulationBus (modulationBus);
}

void KwCorvel_ModEngineHandler::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    modData.updateSourcePolarity();

    if (modData.updateRackOrder())
        rebuildEngines();

    if (! modData.rackPower)
    {
        modulationBus.clear();
        return;
    }

    const auto length = static_cast<int> (modulationBus.getNumSamples());
    const int n = static_cast<int> (context.getOutputBlock().getNumSamples());
    const int previous = modData.previousBlockLength;
    modData.previousBlockLength = n;

    // Hold every channel at one sample of the previous block. L - 2 rather than L - 1 is the
    // rack's established reading point; a view of one sample can only be read at 0.
    if (previous > 0 && length > 0)
    {
        const int held = juce::jlimit (0, length - 1, juce::jmin (previous - 1, length - 2));

        for (size_t channel = 0; channel < modulationBus.getNumChannels(); ++channel)
        {
            auto* samples = modulationBus.getChannelPointer (channel);
            juce::FloatVectorOperations::fill (samples, samples[held], length);
        }
    }

    for (auto& engine : engines)
        engine->process (context);

    for (auto& engine : engines)
        engine->publishState();
}

void KwCorvel_ModEngineHandler::rebuildEngines()
{
    const auto& order = modData.getRackOrder();

    for (int unit : order)
        if (findEngine (unit) == nullptr)
            createEngine (unit);

    // Engines whose unit left the rack go; the others keep their place for now.
    for (size_t i = 0; i < engines.size();)
    {
        if (std::find (order.begin(), order.end(), engines[i]->getUnitIndex()) == order.end())
            engines.erase (engines.begin() + static_cast<std::ptrdiff_t> (i));
        else
            ++i;
    }

    // Swap each unit's engine into its rack position; units without an engine take none.
    size_t position = 0;
    for (int unit : order)
    {
        const auto found = std::find_if (engines.begin(), engines.end(),
                                         [unit] (const auto& engine) { return engine->getUnitIndex() == unit; });
        if (found == engines.end())
            continue;

        const auto index = static_cast<size_t> (std::distance (engines.begin(), found));
        if (index != position)
            std::swap (engines[index], engines[position]);

        ++position;
    }
}

void KwCorvel_ModEngineHandler::createEngine (int unitIndex)
{
    auto engine = makeEngine (unitIndex);
    if (engine == nullptr)
        return;

    engine->setModulationBus (modulationBus);
    engine->prepare (spec);
    engines.push_back (std::move (engine));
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
    for (const auto& engine : engines)
        if (engine->getUnitIndex() == unitIndex)
            return engine.get();

    return nullptr;
}

KwModEngineBase* KwCorvel_ModEngineHandler::getEngine (int position) const noexcept
{
    return juce::isPositiveAndBelow (position, getNumEngines()) ? engines[static_cast<size_t> (position)].get()
                                                                 : nullptr;
}
