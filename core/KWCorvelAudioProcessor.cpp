#include "core/KWCorvelAudioProcessor.h"

#include "core/StateXmlReader.h"

namespace
{
// Moves a host position on by a number of samples, for the later parts of a split block.
MainEngine::Position advance (MainEngine::Position position, int samples, double sampleRate)
{
    if (! position.hasValue() || samples == 0)
        return position;

    if (auto ppq = position->getPpqPosition(); ppq.hasValue())
        if (auto bpm = position->getBpm(); bpm.hasValue())
            position->setPpqPosition (*ppq + samples / sampleRate * (*bpm / 60.0));

    if (auto time = position->getTimeInSamples(); time.hasValue())
        position->setTimeInSamples (*time + samples);

    return position;
}
} // namespace

juce::AudioProcessor::BusesProperties KWCorvelAudioProcessor::createBuses()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true)
        .withInput ("Sidechain", juce::AudioChannelSet::mono(), true);
}

KWCorvelAudioProcessor::KWCorvelAudioProcessor()
    : juce::AudioProcessor (createBuses()),
      KwParamBase (static_cast<juce::AudioProcessor&> (*this)),
      filterData (&undoManager),
      modData (&undoManager),
      fxData (&undoManager),
      gateData (&undoManager)
{
    stateBinder = { 64, &undoManager };
    mainEngine = std::make_unique<MainEngine> (&filterData, &modData, &fxData, &gateData, &scopeFifo);

    buildStateTrees();
    loadSettings();
    saveSettings();

    filterData.attachToTree (filtermain);
    modData.attachToTree (modmain);
    fxData.attachToTree (fxmain);
    gateData.attachToTree (trigseq);
    stateSnapshot.watch ({ maintree, filtermain, modmain, fxmain, trigseq });

    startTimer (1, 1000);
    startTimer (3, 2000);
    startTimer (7, 1000);
}

KWCorvelAudioProcessor::~KWCorvelAudioProcessor()
{
    for (int id = 0; id <= 7; ++id)
        stopTimer (id);
}

bool KWCorvelAudioProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    if (layout.outputBuses.isEmpty() || layout.inputBuses.isEmpty())
        return false;

    const int mainIn = layout.getMainInputChannels();
    return layout.getMainOutputChannels() == 2 && (mainIn == 1 || mainIn == 2);
}

void KWCorvelAudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    const auto maxBlock = static_cast<juce::uint32> (juce::jmax (1, maximumBlockSize));
    spec = { sampleRate, maxBlock, spec.numChannels };

    scopeFifo.reset (static_cast<int> (maxBlock) + 1);

    modulationBusStorage.allocate (numModulationChannels, maxBlock);
    sideChainStorage.allocate (1, maxBlock);
    gateData.sideChainBlock = sideChainStorage.getBlock();

    auto& engine = *mainEngine;
    engine.getModHost().setModulationBus (modulationBusStorage.getBlock());
    engine.getFxHost().setModulationBus (modulationBusStorage.getBlock());
    engine.prepare (spec);

    if (getLatencySamples() != 0)
        setLatencySamples (0);
}

void KWCorvelAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    const int numInputs = getTotalNumInputChannels();
    const int numOutputs = getTotalNumOutputChannels();

    for (int channel = numInputs; channel < numOutputs; ++channel)
        buffer.clear (channel, 0, numSamples);

    MainEngine::Position position;
    if (auto* host = getPlayHead())
        position = host->getPosition();

    if (numSamples == 0)
        return;

    auto& fxHost = mainEngine->getFxHost();
    fxHost.latencyChanged = false;
    if (fxHost.latencySum != getLatencySamples())
        setLatencySamples (fxHost.latencySum);

    // The modulation bus and every scratch block hold one prepared block: longer host
    // blocks run in pieces of at most that size.
    const int maxBlock = static_cast<int> (spec.maximumBlockSize);
    for (int start = 0; start < numSamples; start += maxBlock)
    {
        const int length = juce::jmin (maxBlock, numSamples - start);
        processSegment (buffer, advance (position, start, spec.sampleRate), start, length);
    }

    for (int channel = 0; channel < numOutputs; ++channel)
        juce::FloatVectorOperations::clip (buffer.getWritePointer (channel), buffer.getReadPointer (channel),
                                           -20.0f, 20.0f, numSamples);
}

void KWCorvelAudioProcessor::processSegment (juce::AudioBuffer<float>& buffer, const MainEngine::Position& position,
                                             int startSample, int numSamples)
{
    auto mainBus = getBusBuffer (buffer, false, 0);

    if (getBusCount (true) > 1)
    {
        const auto sideChain = getBusBuffer (buffer, true, 1);
        auto* destination = sideChainStorage.getBlock().getChannelPointer (0);

        if (sideChain.getNumChannels() == 1)
        {
            juce::FloatVectorOperations::copy (destination, sideChain.getReadPointer (0, startSample), numSamples);
        }
        else if (sideChain.getNumChannels() >= 2)
        {
            // A stereo side chain is folded to the mono signal the envelope followers expect.
            juce::FloatVectorOperations::add (destination, sideChain.getReadPointer (0, startSample),
                                              sideChain.getReadPointer (1, startSample), numSamples);
            juce::FloatVectorOperations::multiply (destination, 0.707f, numSamples);
        }
    }

    // A mono main input feeds both outputs; the second channel may still hold the side chain.
    if (getMainBusNumInputChannels() == 1 && mainBus.getNumChannels() > 1)
        mainBus.copyFrom (1, startSample, mainBus, 0, startSample, numSamples);

    auto block = juce::dsp::AudioBlock<float> (mainBus).getSubBlock ((size_t) startSample, (size_t) numSamples);
    mainEngine->process (position, juce::dsp::ProcessContextReplacing<float> (block), numSamples);
}

void KWCorvelAudioProcessor::parameterChanged (const juce::String& parameterId, float newValue)
{
    switch (parameterId[0])
    {
        case 'A': filterData.setParameter (parameterId, newValue); break;
        case 'M': modData.setMacroParameter (parameterId, newValue); break;
        case 'S': gateData.setParameter (parameterId, newValue); break;
        default: break;
    }
}

void KWCorvelAudioProcessor::timerCallback (int timerId)
{
    switch (timerId)
    {
        case 0:
            if (modData.polarityChanged.exchange (false))
                toggle (modPolarityChangedValue);
            break;

        case 1:
            stopTimer (1);
            toggle (modPolarityChangedValue);
            startTimer (0, 100);
            startTimer (2, 100);
            break;

        case 2:
            if (modData.rackLayoutChanged.exchange (false))
            {
                modUnitList = modData.getRackOrderCopy();
                toggle (modRackLayoutChangedValue);
            }
            break;

        case 3:
            // Clear one change flag per tick, the first that is set.
            if (! filterData.changeFlag.exchange (false)
                && ! modData.changeFlag.exchange (false)
                && ! fxData.changeFlag.exchange (false))
                gateData.changeFlag = false;
            break;

        case 4:
        case 5:
            stopTimer (timerId);
            if (auto* editor = getActiveEditor())
                editor->postCommandMessage (timerId == 4 ? 1000 : 2000);
            break;

        case 6:
            stopTimer (6);
            undoManager.clearUndoHistory();
            break;

        case 7:
            updateUndoRedoState();
            break;

        default:
            break;
    }
}

void KWCorvelAudioProcessor::toggle (juce::Value& value)
{
    value = 1 - value.toString().getIntValue();
}

bool KWCorvelAudioProcessor::hasUnitForSource (int channel) const
{
    auto inRack = [this] (int unit) { return std::find (modUnitList.begin(), modUnitList.end(), unit) != modUnitList.end(); };

    // XY pads and 2-D LFOs answer for both of their channels, macro units for their shown controls.
    if (channel >= 16 && channel <= 23)
        return inRack (16 + (channel - 16) / 2);
    if (channel >= 32 && channel <= 39)
        return inRack (32 + (channel - 32) / 2);
    if (channel >= 40 && channel <= 47)
    {
        const int unit = channel < 44 ? 40 : 41;
        const int shown = modData.macroControls[unit == 40 ? 0 : 4].shownControls;
        return inRack (unit) && shown >= channel - (unit == 40 ? 40 : 44);
    }

    return inRack (channel);
}

void KWCorvelAudioProcessor::copyTrigPattern (int sourcePattern, int destinationPattern)
{
    const auto gridType = [] (int pattern) { return juce::Identifier ("gridptrn" + juce::String (pattern + 1)); };
    const auto probabilityType = [] (int pattern) { return juce::Identifier ("ptrn" + juce::String (pattern + 1)); };
    const auto laneKey = [] (int lane) { return juce::Identifier ("prob" + juce::String (lane)); };

    auto source = trigseq.getChildWithName (gridType (sourcePattern));
    auto destination = trigseq.getChildWithName (gridType (destinationPattern));
    if (! destination.isValid())
    {
        destination = juce::ValueTree (gridType (destinationPattern));
        trigseq.appendChild (destination, nullptr);
    }

    if (! source.isValid())
        trigseq.removeChild (destination, nullptr);
    else if (destination != source)
        destination.copyPropertiesFrom (source, nullptr);

    if (auto probabilities = trigseq.getChildWithName ("probptrn"); probabilities.isValid())
    {
        auto sourceRow = probabilities.getChildWithName (probabilityType (sourcePattern));
        auto destinationRow = probabilities.getChildWithName (probabilityType (destinationPattern));

        if (sourceRow.isValid() && ! destinationRow.isValid())
        {
            destinationRow = juce::ValueTree (probabilityType (destinationPattern));
            probabilities.appendChild (destinationRow, nullptr);
        }

        if (destinationRow.isValid())
            for (int lane = 1; lane <= 16; ++lane)
                destinationRow.setProperty (laneKey (lane),
                                            sourceRow.isValid() ? sourceRow.getProperty (laneKey (lane), 1.0) : juce::var (1.0),
                                            nullptr);
    }

    gateData.rebuildPatterns();
    startTimer (5, 50);
}

void KWCorvelAudioProcessor::fillParameterAttributes (juce::XmlElement& element) const
{
    element.setAttribute ("pluginVersion", parseVersionString (JucePlugin_VersionString));
    element.setAttribute ("presetName", presetName.toString());

    for (const auto& id : parameterIds)
        if (auto* value = state.getRawParameterValue (id))
            element.setAttribute (id, static_cast<double> (value->load()));
}

void KWCorvelAudioProcessor::fillStateXml (juce::XmlElement& element, const juce::String&)
{
    fillParameterAttributes (element);

    for (const auto* tree : { &maintree, &filtermain, &modmain, &fxmain, &trigseq })
        if (auto xml = tree->createXml())
            element.addChildElement (xml.release());
}

juce::XmlElement KWCorvelAudioProcessor::createPresetText (const juce::String& name)
{
    juce::XmlElement element (stateTypeName);
    fillStateXml (element, name);
    return element;
}

void KWCorvelAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        copyXmlToBinary (createPresetText ({}), destination);
        return;
    }

    // Another thread: what the host set last, if it has not reached the trees yet, else the
    // trees' latest copies.
    if (auto pending = pendingLoad.copyPending())
    {
        copyXmlToBinary (*pending, destination);
        return;
    }

    juce::XmlElement element (stateTypeName);
    fillParameterAttributes (element);
    stateSnapshot.appendTrees (element);
    copyXmlToBinary (element, destination);
}

void KWCorvelAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto element = StateXmlReader::fromChunk (data, sizeInBytes);
    if (element == nullptr)
        return;

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        pendingLoad.discard();
        applyStateXml (element.get(), {});
    }
    else
    {
        pendingLoad.post (std::move (element));
    }
}

void KWCorvelAudioProcessor::applyStateXml (const juce::XmlElement* element, const juce::String& name)
{
    stopTimer (7);

    if (element != nullptr && element->hasTagName (stateTypeName))
    {
        const double lock = maintree["lock"];
        const bool masterGainsLocked = lock != 0.0;

        for (int i = 0; i < parameterIds.size(); ++i)
        {
            if (masterGainsLocked && (parameterIds[i] == "A0_h0" || parameterIds[i] == "A0_i0"))
                continue;

            // A missing, non-numeric or non-finite attribute takes the parameter's default.
            const auto value = StateXmlReader::readNumber (*element, parameterIds[i], getParameterDefault (i));
            setParameterValue (i, static_cast<float> (value));
        }

        if (auto* child = element->getChildByName ("maintree"))
        {
            maintree.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*child), nullptr);
            maintree.setProperty ("lock", lock, nullptr);
        }

        if (auto* child = element->getChildByName ("filtermain"))
        {
            mergeTreeProperties (juce::ValueTree::fromXml (*child), filtermain);
            if (name.isNotEmpty())
                filtermain.setProperty ("presetname", name, nullptr);
        }

        if (auto* child = element->getChildByName ("modmain"))
        {
            modmain.removeAllChildren (nullptr);
            modmain.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*child), nullptr);
            modData.resendTree (modmain.createCopy());
            modData.restoreEditorViews (juce::ValueTree::fromXml (*child));
        }

        if (auto* child = element->getChildByName ("fxmain"))
        {
            fxmain.removeAllChildren (nullptr);
            fxmain.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*child), nullptr);
            fxData.resendTree (fxmain.createCopy());
        }

        if (auto* child = element->getChildByName ("trigseq"))
        {
            trigseq.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*child), nullptr);
            gateData.startTimer (0, 10);
            gateData.startTimer (1, 200);
        }

        filterData.replayTree();
    }

    startTimer (4, 100);
    undoManager.clearUndoHistory();
    canUndo = 0;
    canRedo = 0;
    startTimer (6, 500);
    startTimer (7, 1000);
}

void KWCorvelAudioProcessor::setPresetName (const juce::String& name)
{
    if (name.isNotEmpty())
        filtermain.setProperty ("presetname", name, nullptr);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new KWCorvelAudioProcessor();
}
