#pragma once

#include "base/AlignedBlockStorage.h"
#include "base/LoadSerials.h"
#include "base/RelaxedAtomic.h"
#include "core/KwParamBase.h"
#include "core/MainEngine.h"
#include "core/PendingStateLoad.h"
#include "core/PluginSettingState.h"
#include "core/ScopeSampleFifo.h"
#include "core/StateHandOver.h"
#include "core/StateSnapshot.h"
#include "core/TransportGuard.h"
#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/filter/FilterEngineData.h"
#include "dsp/filter/SvfResponsePublisher.h"
#include "dsp/common/BypassDelay.h"
#include "dsp/common/GateCtrlSeqData.h"
#include "dsp/modulation/ModDataHandler.h"

#include <atomic>

/** The audio processor that both plug-in wrappers create. */
class KWCorvelAudioProcessor : public juce::AudioProcessor,
                               public KwParamBase,
                               public PluginSettingState
{
public:
    KWCorvelAudioProcessor();
    ~KWCorvelAudioProcessor() override;

    const juce::String getName() const override { return "KW-Corvel free"; }
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    /** The host's bypass: the chain runs on as it would, and the output is the main input
        delayed by the latency the host was last told, so the track stays in line and
        either switch drops or repeats nothing. No gain, no clip. */
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlockBypassed;
    bool isBusesLayoutSupported (const BusesLayout& layout) const override;

    double getTailLengthSeconds() const override { return std::numeric_limits<double>::infinity(); }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    /** Hosts and validators refuse or blank out a program without a name. */
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}

    /** Saves the state element as the host chunk. Safe on any thread: off the message thread
        it reads the trees' latest copies (or a load still on its way), never a tree being written. */
    void getStateInformation (juce::MemoryBlock& destination) override;
    /** Loads a host chunk. A chunk that does not hold a state element changes nothing. On any
        thread, when this returns, the host parameters hold the state's values and the next
        block runs the whole state; off the message thread the trees follow on the message
        thread, and reach the same values. */
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** Writes the version, the preset name, the 25 host parameters and the five trees. */
    void fillStateXml (juce::XmlElement& element, const juce::String& name);
    /** The state element that preset files hold. */
    juce::XmlElement createPresetText (const juce::String& name);
    /** Replaces the running state by a state element (message thread), its known numbers
        written with a decimal comma mended first; the next block runs the whole state. Anything
        other than an element with the state's tag changes no parameter or tree. */
    void applyStateXml (const juce::XmlElement* element, const juce::String& name);
    /** Whether the unit that writes modulation channel 0..55 stands in the rack (message thread). */
    bool hasUnitForSource (int channel) const;
    /** Copies one control-sequencer pattern (0-based) onto another and re-reads the lanes. */
    void copyTrigPattern (int sourcePattern, int destinationPattern);

    /** Copies the filter section's current values (base values, no modulation slots) into the
        given tree and six appended children, one per filter engine, for a unit preset. */
    void writeFilterPresetTree (juce::ValueTree tree);

    /** Names the current preset in the filter tree; an empty name changes nothing. */
    void setPresetName (const juce::String& name) override;

    /** Hands a host-parameter change to the filter, the owner of every parameter but "dummy". */
    void parameterChanged (const juce::String& parameterId, float newValue) override;
    void timerCallback (int timerId) override;
    /** Timer (every 100 ms) that frees the units the racks and the loads the audio thread let
        go of and tells the host when the effect rack's latency changed. */
    static constexpr int rackTimerId = 8;
    /** Timer (once, at once) that hands the edited trees to the audio thread in place of a load
        that waited for it while they were edited. */
    static constexpr int editedLoadTimerId = 9;

    MainEngine& getMainEngine() noexcept { return *mainEngine; }
    juce::dsp::AudioBlock<float> getModulationBus() const noexcept { return modulationBusStorage.getBlock(); }
    juce::dsp::AudioBlock<float> getSideChainBlock() const noexcept { return sideChainStorage.getBlock(); }

    /** The longest piece of a block that the chain runs at once: modulation is read at least
        this often. */
    static constexpr int modulationInterval = 64;

    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };

    // Shared with the editor: toggled when modulation data changed, the highlighted modulation
    // source (0..55 or -1), toggled when the rack's unit list changed, the highlighted
    // control-sequencer lane (0-based or -1).
    juce::Value modPolarityChangedValue;
    juce::Value highlightedSourceValue;
    juce::Value modRackLayoutChangedValue;
    juce::Value highlightedLaneValue;
    std::vector<int> modUnitList;

    FilterEngineData filterData;
    /** Turns what the state-variable engine shows into the response display's data. */
    SvfResponsePublisher svfResponsePublisher { filterData };
    ModDataHandler modData;
    FxDataHandler fxData;
    GateCtrlSeqData gateData;
    ScopeSampleFifo scopeFifo { 128 };

private:
    static BusesProperties createBuses();
    void fillParameterAttributes (juce::XmlElement& element) const;
    /** Sets every host parameter from a state element (any thread; the lock keeps the master gains). */
    void setParametersFromState (const juce::XmlElement& element);
    /** Changes XML copies of the trees as a load changes the trees. */
    static void applyTreesToCopies (const juce::XmlElement& loaded, juce::XmlElement& state);
    /** The state as a save from another thread reads it: the parameters, the trees' copies and
        a load still on its way to them. */
    juce::XmlElement stateOffMessageThread() const;

    /** What a load leaves: the whole state it makes (the running one with the loaded one on
        top, parameters included) and its hand-over to the audio thread. */
    struct Loaded
    {
        std::unique_ptr<juce::XmlElement> state;
        StateHandOver::Ticket ticket;
    };
    /** The part of a load on the loader's own thread (any but the audio thread): sets the host
        parameters, decodes the whole state and hands it to the audio thread. */
    Loaded loadState (const juce::XmlElement& loaded, const juce::String& name);
    /** A whole state element decoded for the audio thread, its racks staged, as load `serial`;
        the element's filter tree takes what the filter's reading writes back. Given the filter
        tree before the load and the loaded one, the filter reads them as a load merges them. */
    std::unique_ptr<DecodedState> decode (juce::XmlElement& whole, LoadSerials::Serial serial,
                                          const juce::XmlElement* filterBefore = nullptr,
                                          const juce::XmlElement* loadedFilter = nullptr);
    /** The message thread's part of a load: the trees take the state without the handlers
        hearing it, and the handlers then take the decoded values the audio thread has or is
        about to take; then the undo history and the timers. A load decoded since is newer and
        passes this one over. An element without the state's tag only clears the history and
        starts the timers. */
    void applyLoadedTrees (const juce::XmlElement* whole, const StateHandOver::Ticket& ticket, const juce::String& name);
    /** Writes a state's trees into the five trees while the handlers do not listen. */
    void writeTrees (const juce::XmlElement& whole, const juce::String& name);
    /** Audio thread, at the start of a block: a decoded load into the handlers and the racks,
        host parameters set since it was decoded on top. */
    void installDecodedState (const DecodedState& decoded) noexcept;
    /** Host parameters set since a load was decoded go on top of its values. */
    void keepParametersSetSince (const DecodedState& decoded) noexcept;
    /** Hands the running trees to the audio thread in place of a load they were edited over. */
    void handOverEditedTrees();
    DecodedState::Handlers handlers() noexcept { return { filterData, modData, fxData, gateData }; }
    static void toggle (juce::Value& value);
    /** Gives the host the effect rack's latency as the rack last summed it, and clears the
        rack's change flag. */
    void reportRackLatency();
    /** One host block, processed or bypassed. */
    void runBlock (juce::AudioBuffer<float>& buffer, bool bypassed);
    /** Where a host block's buses lie in its buffer, worked out once for all its pieces. */
    struct BlockChannels
    {
        float* const* main = nullptr;
        size_t numMain = 0;
        const float* sideLeft = nullptr; // null without a side chain
        const float* sideRight = nullptr; // null unless the side chain is stereo
        bool monoInput = false; // a mono main input, copied to the second output channel
    };
    BlockChannels channelsOf (juce::AudioBuffer<float>& buffer) const;
    /** Gives the bypass delay the main input of a run of samples (its first two channels). */
    void hearInput (const BlockChannels& channels, int startSample, int numSamples) noexcept;
    /** Runs the chain on a piece of the block; bypassed, the piece then holds the input
        delayed by bypassLatency samples. The bypass delay heard the piece's input, and
        newerHeardSamples after it, before the piece ran: the input is heard bypassed or not,
        so that a bypass starts with the samples that are inside the plug-in. */
    void processSegment (const BlockChannels& channels, const MainEngine::Position& position, int startSample,
                         int numSamples, bool bypassed, int bypassLatency, int newerHeardSamples);

    AlignedBlockStorage modulationBusStorage;
    AlignedBlockStorage sideChainStorage;
    std::unique_ptr<MainEngine> mainEngine;
    StateSnapshot stateSnapshot;
    LoadSerials loadSerials;
    StateHandOver stateHandOver;
    /** Loads, on whatever thread, take turns: each decodes and hands over, and the message
        thread writes one into the trees, without another coming between. The audio thread
        never takes it. */
    juce::CriticalSection loadLock;
    /** Per host parameter: how often it was set other than by a load, so a load taken later
        keeps what the host set since it was decoded. */
    std::array<std::atomic<std::uint32_t>, HostParameterTable::numParameters> parameterEdits {};
    /** The host parameters' plain values, for the audio thread to read without a lookup. */
    std::array<std::atomic<float>*, HostParameterTable::numParameters> parameterValues {};
    /** Set while a load writes the trees; edits of the trees made while a load waits for the
        audio thread (message thread). */
    bool writingLoadedTrees = false;
    bool treesEditedOverWaitingLoad = false;
    PendingStateLoad pendingLoad { [this] (const juce::XmlElement& element, const StateHandOver::Ticket& ticket)
                                   { applyLoadedTrees (&element, ticket, {}); } };

    static constexpr int numModulationChannels = 56;
    juce::int64 samplesProcessed = 0;   // since prepareToPlay, for the grid of the pieces
    /** Raised once prepareToPlay has sized the chain; a host may process before it (a VST3 host
        that skips activation, say), and such a block must touch nothing unmade. */
    std::atomic<bool> prepared { false };
    BypassDelay bypassDelay;
    TransportGuard transportGuard;
    /** The latency the host was last told, for the audio thread (JUCE's own figure is no atomic). */
    RelaxedAtomic<int> reportedLatency { 0 };
    /** The host's thread (prepareToPlay) and the message thread (the rack timer) both tell the
        host the latency; the audio thread never does. */
    juce::CriticalSection latencyReportLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KWCorvelAudioProcessor)
};
