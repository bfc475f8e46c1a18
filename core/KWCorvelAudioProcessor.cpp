#include "core/KWCorvelAudioProcessor.h"

#include "base/NumberText.h"
#include "base/StateXmlReader.h"
#include "base/StateXmlWriter.h"
#include "base/VectorClones.h"
#include "dsp/common/SampleFill.h"
#include "dsp/common/SampleGuards.h"
#include "dsp/filter/FilterFields.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

// The rack's held channels are filled a piece at a time in eight stores.
static_assert (KWCorvelAudioProcessor::modulationInterval == fillPieceLength);

namespace
{
// The processor whose load sets the host parameters on this thread: the decoded load carries
// their values to the audio thread with everything else, so they are not written ahead of it.
thread_local const KWCorvelAudioProcessor* loadingOnThisThread = nullptr;

// An input sample, or 0 when it is NaN, infinite or at least 2^27 (about 162 dB above full
// scale): no audio is that loud, and such garbage would overflow filter states and ring for
// seconds. One integer test on the exponent bits, which vectorises.
inline float usableInputOrZero (float sample) noexcept
{
    constexpr std::uint32_t exponentMask = 0x7f800000u;
    constexpr std::uint32_t firstUnusableExponent = (127u + 27u) << 23;
    std::uint32_t bits;
    std::memcpy (&bits, &sample, sizeof (bits));
    bits &= (bits & exponentMask) >= firstUnusableExponent ? 0u : ~0u;
    std::memcpy (&sample, &bits, sizeof (bits));
    return sample;
}

// Unusable input samples become 0, so nothing downstream ever holds them.
KW_VECTOR_CLONES void zeroUnusableInput (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = usableInputOrZero (samples[i]);
}

// Fills the envelope followers' mono block from the host's side chain, which it only reads
// (the host may lend that memory to other plug-ins too): unusable samples read as 0, and a
// stereo side chain folds to mono.
KW_VECTOR_CLONES void readSideChain (float* destination, const float* left, const float* right, int numSamples) noexcept
{
    if (right == nullptr)
    {
        for (int i = 0; i < numSamples; ++i)
            destination[i] = usableInputOrZero (left[i]);
        return;
    }

    for (int i = 0; i < numSamples; ++i)
        destination[i] = (usableInputOrZero (left[i]) + usableInputOrZero (right[i])) * 0.707f;
}

// The output's last guard (SampleGuards::clipFinite) over a channel.
void clipFinite (float* samples, int numSamples, float limit) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = SampleGuards::clipFinite (samples[i], limit);
}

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

// A loaded rack's units get the settings their state lacks at their defaults before anything
// reads it, so the state decoded, the trees and a save all hold the same.
void fillUnitTreesOf (juce::XmlElement& state)
{
    auto* rack = state.getChildByName ("modmain");
    if (rack == nullptr)
        return;

    auto tree = juce::ValueTree::fromXml (*rack);
    if (ModDataHandler::fillUnitTrees (tree))
        if (auto xml = StateXmlWriter::fromTree (tree))
            *rack = *xml;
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
    mainEngine = std::make_unique<MainEngine> (&filterData, &modData, &fxData, &gateData, &scopeFifo);

    buildStateTrees();
    loadSettings();
    saveSettings();

    // Before the handlers attach: attaching starts their timers, which read the load count on
    // the message thread.
    for (auto* handler : std::initializer_list<KwDataModelBase*> { &filterData, &modData, &fxData, &gateData })
        handler->followLoads (&loadSerials);

    filterData.attachToTree (filtermain);
    modData.attachToTree (modmain);
    fxData.attachToTree (fxmain);
    gateData.attachToTree (trigseq);
    stateSnapshot.watch ({ maintree, filtermain, modmain, fxmain, trigseq });

    for (int i = 0; i < parameterIds.size(); ++i)
        parameterValues[(size_t) i] = state.getRawParameterValue (parameterIds[i]);

    // An edit of the trees while a load waits for the audio thread would be undone there when
    // the load arrives: the running trees go in its place.
    stateSnapshot.onTreeChanged = [this]
    {
        // A load the trees have not reached yet replaces the edit anyway.
        if (writingLoadedTrees || ! stateHandOver.isWaiting() || loadSerials.isMessageThreadBehind())
            return;

        treesEditedOverWaitingLoad = true;
        startTimer (editedLoadTimerId, 1);
    };

    // The rack's units know their latency once built: hosts that read it before they
    // prepare (or before their message loop runs) get the true figure.
    reportRackLatency();

    startTimer (1, 1000);
    startTimer (7, 1000);
    startTimer (rackTimerId, 100);
}

KWCorvelAudioProcessor::~KWCorvelAudioProcessor()
{
    stateSnapshot.onTreeChanged = nullptr;

    for (int id = 0; id <= editedLoadTimerId; ++id)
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
    samplesProcessed = 0;

    scopeFifo.reset (static_cast<int> (maxBlock) + 1);

    // The rack holds its channels at the previous piece's last sample, or at the bus's
    // second-to-last when that piece filled the bus: a bus longer than any piece keeps the
    // held sample the same whatever block size the host prepared.
    modulationBusStorage.allocate (numModulationChannels,
                                   juce::jmax (maxBlock, static_cast<juce::uint32> (modulationInterval + 1)));
    sideChainStorage.allocate (1, maxBlock);
    gateData.sideChainBlock = sideChainStorage.getBlock();

    auto& engine = *mainEngine;
    engine.getModHost().setModulationBus (modulationBusStorage.getBlock());
    engine.getModHost().publishStatesPerBlock();
    engine.getFxHost().setModulationBus (modulationBusStorage.getBlock());
    engine.prepare (spec);

    bypassDelay.prepare (2, KwCorvel_FxEngineHandler::maximumLatencySamples (sampleRate), static_cast<int> (maxBlock));

    // The rack stands prepared: the host learns its latency before the first block.
    reportRackLatency();
    prepared.store (true, std::memory_order_release);
}

void KWCorvelAudioProcessor::reportRackLatency()
{
    const juce::ScopedLock lock (latencyReportLock);
    auto& fxHost = mainEngine->getFxHost();
    fxHost.latencyChanged = false;
    const int latency = fxHost.latencySum;
    reportedLatency = latency;
    if (latency != getLatencySamples())
        setLatencySamples (latency);
}

void KWCorvelAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    runBlock (buffer, false);
}

void KWCorvelAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    runBlock (buffer, true);
}

void KWCorvelAudioProcessor::runBlock (juce::AudioBuffer<float>& buffer, bool bypassed)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    const int numInputs = getTotalNumInputChannels();
    const int numOutputs = getTotalNumOutputChannels();

    // Unprepared, nothing of the chain exists yet: the outputs are silent.
    if (! prepared.load (std::memory_order_acquire))
    {
        for (int channel = 0; channel < juce::jmin (numOutputs, buffer.getNumChannels()); ++channel)
            buffer.clear (channel, 0, numSamples);
        return;
    }

    // A state loaded since the last block comes in whole, before anything of this block runs.
    const StateHandOver::Block stateBlock (stateHandOver, [this] (const DecodedState& decoded) { installDecodedState (decoded); });

    for (int channel = numInputs; channel < numOutputs; ++channel)
        buffer.clear (channel, 0, numSamples);

    // NaN, infinite and absurdly loud main input reads as silence before anything (gain,
    // followers, scope, dry paths) sees it. Those channels are the output's too, ours to
    // write; the channels past the outputs (the side chain) may be the host's own input and
    // are only read.
    for (int channel = 0; channel < juce::jmin (getMainBusNumInputChannels(), numOutputs, buffer.getNumChannels()); ++channel)
        zeroUnusableInput (buffer.getWritePointer (channel), numSamples);

    MainEngine::Position position;
    if (auto* host = getPlayHead())
        position = transportGuard.clean (host->getPosition());

    if (numSamples == 0)
        return;

    // The chain runs in pieces of at most modulationInterval samples (and never more than
    // the prepared block, which the bus and the scratch blocks hold), so every engine reads
    // its modulation that often whatever the host's block. The pieces end on a grid of the
    // host's sample position (or, without one, of the samples run since prepareToPlay), so
    // any host block that is a multiple of the interval gives the same pieces and the same sound.
    const int maxBlock = static_cast<int> (spec.maximumBlockSize);
    juce::int64 gridStart = samplesProcessed;
    if (position.hasValue())
        if (const auto time = position->getTimeInSamples(); time.hasValue())
            gridStart = static_cast<juce::int64> (*time);

    // One figure for the whole block: the host was told it before the block began.
    const int bypassLatency = reportedLatency;

    const auto channels = channelsOf (buffer);
    int heardUpTo = 0;

    for (int start = 0; start < numSamples;)
    {
        const auto intoGrid = static_cast<int> (((gridStart + start) % modulationInterval + modulationInterval)
                                                % modulationInterval);
        const int length = juce::jmin (modulationInterval - intoGrid, maxBlock, numSamples - start);

        // The bypass delay hears the input of as many pieces at once as it holds after the
        // piece that runs (the whole block, unless the host sends more than it prepared),
        // before any of them is processed.
        if (start + length > heardUpTo)
        {
            const int end = juce::jmin (start + maxBlock, numSamples);
            hearInput (channels, heardUpTo, end - heardUpTo);
            heardUpTo = end;
        }

        processSegment (channels, advance (position, start, spec.sampleRate), start, length, bypassed, bypassLatency,
                        heardUpTo - start - length);
        start += length;
    }

    samplesProcessed += numSamples;
    mainEngine->getModHost().publishStates();

    if (bypassed)
        return;

    // The engine leaves the main bus clipped; any other output channel is clipped here.
    for (int channel = getMainBusNumOutputChannels(); channel < numOutputs; ++channel)
        clipFinite (buffer.getWritePointer (channel), numSamples, MainEngine::outputLimit);
}

KWCorvelAudioProcessor::BlockChannels KWCorvelAudioProcessor::channelsOf (juce::AudioBuffer<float>& buffer) const
{
    // The main bus as getBusBuffer gives it, but pointing into the buffer's own channel
    // array, which outlives the pieces (a bus buffer's array is its own).
    BlockChannels channels;
    const int numMain = getChannelCountOfBus (false, 0);
    channels.main = buffer.getArrayOfWritePointers() + getChannelIndexInProcessBlockBuffer (false, 0, 0);
    channels.numMain = static_cast<size_t> (numMain);
    channels.monoInput = getMainBusNumInputChannels() == 1 && numMain > 1;

    if (getBusCount (true) > 1)
    {
        const auto sideChain = getBusBuffer (buffer, true, 1);
        if (sideChain.getNumChannels() > 0)
        {
            channels.sideLeft = sideChain.getReadPointer (0);
            channels.sideRight = sideChain.getNumChannels() >= 2 ? sideChain.getReadPointer (1) : nullptr;
        }
    }

    return channels;
}

void KWCorvelAudioProcessor::hearInput (const BlockChannels& channels, int startSample, int numSamples) noexcept
{
    // A mono main input feeds both outputs, as processSegment copies it there.
    const float* input[2] {};
    const auto numChannels = juce::jmin (channels.numMain, std::size (input));
    for (size_t channel = 0; channel < numChannels; ++channel)
        input[channel] = channels.main[channels.monoInput ? 0 : channel];

    bypassDelay.push (juce::dsp::AudioBlock<const float> (input, numChannels, (size_t) startSample, (size_t) numSamples));
}

void KWCorvelAudioProcessor::processSegment (const BlockChannels& channels, const MainEngine::Position& position,
                                             int startSample, int numSamples, bool bypassed, int bypassLatency,
                                             int newerHeardSamples)
{
    auto* sideChainBlock = sideChainStorage.getBlock().getChannelPointer (0);

    if (channels.sideLeft != nullptr)
    {
        // A stereo side chain is folded to the mono signal the envelope followers expect.
        readSideChain (sideChainBlock, channels.sideLeft + startSample,
                       channels.sideRight != nullptr ? channels.sideRight + startSample : nullptr, numSamples);
    }
    else
    {
        // No side chain from the host: the envelope followers hear silence rather than the
        // last block it sent, repeated.
        juce::FloatVectorOperations::clear (sideChainBlock, numSamples);
    }

    // A mono main input feeds both outputs; the second channel may still hold the side chain.
    if (channels.monoInput)
        juce::FloatVectorOperations::copy (channels.main[1] + startSample, channels.main[0] + startSample, numSamples);

    auto block = juce::dsp::AudioBlock<float> (channels.main, channels.numMain, (size_t) startSample, (size_t) numSamples);

    mainEngine->process (position, juce::dsp::ProcessContextReplacing<float> (block), numSamples);

    if (bypassed)
        bypassDelay.read (block, bypassLatency, newerHeardSamples);
}

void KWCorvelAudioProcessor::parameterChanged (const juce::String& parameterId, float newValue)
{
    // Every host parameter but "dummy" belongs to the filter.
    if (parameterId[0] != 'A' || loadingOnThisThread == this)
        return;

    filterData.setParameter (parameterId, newValue);

    if (const int index = parameterIds.indexOf (parameterId); index >= 0)
        parameterEdits[(size_t) index].fetch_add (1, std::memory_order_release);
}

void KWCorvelAudioProcessor::installDecodedState (const DecodedState& decoded) noexcept
{
    decoded.install (handlers(), mainEngine->getModHost(), mainEngine->getFxHost());
    keepParametersSetSince (decoded);
}

void KWCorvelAudioProcessor::keepParametersSetSince (const DecodedState& decoded) noexcept
{
    // A host parameter set since the state was decoded (automation, say) is the host's latest word.
    for (size_t i = 0; i < parameterEdits.size(); ++i)
        if (parameterEdits[i].load (std::memory_order_acquire) != decoded.parameterEdits[i] && parameterValues[i] != nullptr
            && parameterIds[(int) i][0] == 'A')
            filterData.setParameter (parameterIds[(int) i], parameterValues[i]->load());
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

        case rackTimerId:
        {
            // Units join and leave the racks on the message thread; this frees those the audio
            // thread has let go of and tells the host when the effect rack's latency changed.
            mainEngine->releaseRetiredUnits();
            if (mainEngine->getFxHost().latencyChanged)
                reportRackLatency();

            // A loader decoding now frees them itself.
            if (const juce::ScopedTryLock lock (loadLock); lock.isLocked())
                stateHandOver.releaseTaken();
            break;
        }

        case editedLoadTimerId:
            stopTimer (editedLoadTimerId);
            if (std::exchange (treesEditedOverWaitingLoad, false))
                handOverEditedTrees();
            break;

        default:
            break;
    }
}

void KWCorvelAudioProcessor::toggle (juce::Value& value)
{
    value = StateXmlReader::wholeNumberFromVar (value.getValue(), 0) != 0 ? 0 : 1;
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
    // The version is a short decimal ("1.11"); the sum that builds it is not exact.
    const auto version = std::round (parseVersionString (JucePlugin_VersionString) * 1.0e6) / 1.0e6;
    element.setAttribute ("pluginVersion", exactNumberText (version));
    element.setAttribute ("presetName", presetName.toString());

    for (const auto& id : parameterIds)
        if (auto* value = state.getRawParameterValue (id))
            element.setAttribute (id, exactNumberText (static_cast<double> (value->load())));
}

void KWCorvelAudioProcessor::fillStateXml (juce::XmlElement& element, const juce::String&)
{
    fillParameterAttributes (element);

    for (const auto* tree : { &maintree, &filtermain, &modmain, &fxmain, &trigseq })
        if (auto xml = StateXmlWriter::fromTree (*tree))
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
    copyXmlToBinary (juce::MessageManager::existsAndIsCurrentThread() ? createPresetText ({}) : stateOffMessageThread(),
                     destination);
}

juce::XmlElement KWCorvelAudioProcessor::stateOffMessageThread() const
{
    // The parameters as they stand, and the trees' latest copies as a load that has not reached
    // them yet will leave them.
    juce::XmlElement element (stateTypeName);
    fillParameterAttributes (element);
    stateSnapshot.appendTrees (element);

    if (auto pending = pendingLoad.copyPending(); pending != nullptr && pending->hasTagName (stateTypeName))
        applyTreesToCopies (*pending, element);

    return element;
}

void KWCorvelAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto element = StateXmlReader::fromChunk (data, sizeInBytes);
    if (element == nullptr)
        return;

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        applyStateXml (element.get(), {});
        return;
    }

    // The host reads the parameters as soon as this returns, and the next block runs the whole
    // state; the trees, the undo history and the timers belong to the message thread and
    // follow there.
    mendDecimalCommas (*element);

    if (! element->hasTagName (stateTypeName))
    {
        pendingLoad.post (std::move (element));
        return;
    }

    auto loaded = loadState (*element, {});
    pendingLoad.post (std::move (loaded.state), loaded.ticket);

    // The latency the loaded rack brings is the host's to read at once.
    if (mainEngine->getFxHost().latencyChanged)
        reportRackLatency();
}

KWCorvelAudioProcessor::Loaded KWCorvelAudioProcessor::loadState (const juce::XmlElement& loaded, const juce::String& name)
{
    // Outside the lock: the host hears of each parameter, and may want its own threads meanwhile.
    {
        const juce::ScopedValueSetter<const KWCorvelAudioProcessor*> loading (loadingOnThisThread, this);
        setParametersFromState (loaded);
    }

    const juce::ScopedLock lock (loadLock);
    const auto serial = loadSerials.beginLoad();

    auto whole = std::make_unique<juce::XmlElement> (juce::MessageManager::existsAndIsCurrentThread() ? createPresetText ({})
                                                                                                      : stateOffMessageThread());
    std::unique_ptr<juce::XmlElement> filterBefore;
    if (auto* filter = whole->getChildByName ("filtermain"))
        filterBefore = std::make_unique<juce::XmlElement> (*filter);

    applyTreesToCopies (loaded, *whole);
    fillUnitTreesOf (*whole);
    fillParameterAttributes (*whole);
    auto decoded = decode (*whole, serial, filterBefore.get(), loaded.getChildByName ("filtermain"));

    if (auto* filter = whole->getChildByName ("filtermain"); filter != nullptr && name.isNotEmpty())
        filter->setAttribute ("presetname", name);

    return { std::move (whole), stateHandOver.publish (std::move (decoded)) };
}

std::unique_ptr<DecodedState> KWCorvelAudioProcessor::decode (juce::XmlElement& whole, LoadSerials::Serial serial,
                                                             const juce::XmlElement* filterBefore,
                                                             const juce::XmlElement* loadedFilter)
{
    // The counts before the values: a parameter set after this goes on top when the load is taken.
    std::array<std::uint32_t, HostParameterTable::numParameters> edits {};
    for (size_t i = 0; i < edits.size(); ++i)
        edits[i] = parameterEdits[i].load (std::memory_order_acquire);

    auto decoded = std::make_unique<DecodedState> (whole, gateData, parameterIds,
                                                   [this] (int index) { return getParameterValue (index); },
                                                   filterBefore, loadedFilter);
    decoded->serial = serial;
    decoded->parameterEdits = edits;

    // The trees take the filter tree as its reading left it, as they would hearing the load.
    if (auto* filter = whole.getChildByName ("filtermain"))
        if (auto xml = StateXmlWriter::fromTree (decoded->filter.getTree()))
            *filter = *xml;

    for (size_t i = 0; i < decoded->curveSequences.size(); ++i)
        decoded->curveSequences[i] = modData.shaperUnits[i].reserveCurveSequence();

    decoded->patternSequence = gateData.reservePatternSequence();
    decoded->modRack = mainEngine->getModHost().stageEngines (decoded->mod.getRackOrderCopy());
    decoded->fxRack = mainEngine->getFxHost().stageUnits (decoded->fx.getRackOrder());
    return decoded;
}

void KWCorvelAudioProcessor::handOverEditedTrees()
{
    const juce::ScopedLock lock (loadLock);
    if (loadSerials.isMessageThreadBehind())
        return;

    const auto serial = loadSerials.beginLoad();
    auto running = createPresetText ({});
    stateHandOver.publish (decode (running, serial));
    loadSerials.markApplied (serial);
}

void KWCorvelAudioProcessor::setParametersFromState (const juce::XmlElement& element)
{
    if (! element.hasTagName (stateTypeName))
        return;

    const bool masterGainsLocked = getLockValue() != 0.0;

    for (int i = 0; i < parameterIds.size(); ++i)
    {
        if (masterGainsLocked && (parameterIds[i] == "A0_h0" || parameterIds[i] == "A0_i0"))
            continue;

        // A missing, non-numeric or non-finite attribute takes the parameter's default.
        const auto value = StateXmlReader::readNumber (element, parameterIds[i], getParameterDefault (i));
        setParameterValue (i, static_cast<float> (value));
    }
}

void KWCorvelAudioProcessor::applyTreesToCopies (const juce::XmlElement& loaded, juce::XmlElement& state)
{
    for (auto* tree : state.getChildIterator())
    {
        const auto* child = loaded.getChildByName (tree->getTagName());
        if (child == nullptr)
            continue;

        if (tree->hasTagName ("filtermain"))
        {
            auto merged = juce::ValueTree::fromXml (*tree);
            mergeTreeProperties (juce::ValueTree::fromXml (*child), merged);
            if (auto xml = StateXmlWriter::fromTree (merged))
                *tree = *xml;
            continue;
        }

        const auto lock = tree->getStringAttribute ("lock");
        *tree = *child;
        if (tree->hasTagName ("maintree"))
            tree->setAttribute ("lock", lock);
    }
}

void KWCorvelAudioProcessor::applyStateXml (const juce::XmlElement* element, const juce::String& name)
{
    // Newer than any load still on its way to the trees.
    pendingLoad.discard();

    if (element == nullptr || ! element->hasTagName (stateTypeName))
    {
        applyLoadedTrees (element, {}, name);
        return;
    }

    // Whoever calls this, a number written with a decimal comma reads as itself, never as 0.
    auto mended = *element;
    mendDecimalCommas (mended);
    const auto loaded = loadState (mended, name);
    applyLoadedTrees (loaded.state.get(), loaded.ticket, name);
}

void KWCorvelAudioProcessor::applyLoadedTrees (const juce::XmlElement* whole, const StateHandOver::Ticket& ticket,
                                                const juce::String& name)
{
    stopTimer (7);

    {
        const juce::ScopedLock lock (loadLock);

        if (whole != nullptr && whole->hasTagName (stateTypeName) && ticket.state != nullptr
            && ticket.serial == loadSerials.latestLoad())
        {
            // From here on the trees hand the audio thread what they hold again.
            loadSerials.markApplied (ticket.serial);

            const juce::ScopedValueSetter<bool> writing (writingLoadedTrees, true);
            writeTrees (*whole, name);

            // The audio thread already runs the load, or takes it at its next block; a block
            // that began before the load was handed over ends first, on the state before, whole.
            // Then the handlers take the values the audio thread has: no engine hears a change.
            stateHandOver.waitForBlocksBegunBefore (ticket);
            ticket.state->adopt (handlers());
            keepParametersSetSince (*ticket.state);
            gateData.startTimer (0, 10);
            gateData.startTimer (1, 200);
        }

        // Saves from other threads see the loaded trees from now on.
        stateSnapshot.refresh();
    }

    startTimer (4, 100);
    undoManager.clearUndoHistory();
    canUndo = 0;
    canRedo = 0;
    startTimer (6, 500);
    startTimer (7, 1000);
}

void KWCorvelAudioProcessor::writeTrees (const juce::XmlElement& whole, const juce::String& name)
{
    // The records already hold the load, or will at the next block: the handlers hear nothing
    // of the trees' changes, and take the load's values afterwards (DecodedState::adopt).
    const auto handlerList = { static_cast<KwDataModelBase*> (&filterData), static_cast<KwDataModelBase*> (&modData),
                               static_cast<KwDataModelBase*> (&fxData), static_cast<KwDataModelBase*> (&gateData) };
    for (auto* handler : handlerList)
        handler->stopListening();

    const double lock = maintree["lock"];

    if (auto* child = whole.getChildByName ("maintree"))
    {
        maintree.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*child), nullptr);
        maintree.setProperty ("lock", lock, nullptr);
    }

    if (auto* child = whole.getChildByName ("filtermain"))
    {
        mergeTreeProperties (juce::ValueTree::fromXml (*child), filtermain);
        if (name.isNotEmpty())
            filtermain.setProperty ("presetname", name, nullptr);
    }

    for (auto* tree : { &modmain, &fxmain })
        if (auto* child = whole.getChildByName (tree->getType().toString()))
        {
            tree->removeAllChildren (nullptr);
            tree->copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*child), nullptr);
        }

    if (auto* child = whole.getChildByName ("trigseq"))
        trigseq.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*child), nullptr);

    for (auto* handler : handlerList)
        handler->startListening();
}

void KWCorvelAudioProcessor::writeFilterPresetTree (juce::ValueTree tree)
{
    if (! tree.isValid())
        return;

    // The master's values on the preset itself, each engine's on a child of its own.
    for (const auto& section : FilterFields::sections)
    {
        auto target = section.presetChild != nullptr ? juce::ValueTree (section.presetChild) : tree;
        FieldTrees::writePresetValues (target, section, filterData);
        if (section.presetChild != nullptr)
            tree.appendChild (target, nullptr);
    }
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
