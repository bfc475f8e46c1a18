#pragma once

#include "base/AlignedBlockStorage.h"
#include "base/RelaxedAtomic.h"
#include "core/KwParamBase.h"
#include "core/MainEngine.h"
#include "core/PendingStateLoad.h"
#include "core/PluginSettingState.h"
#include "core/ScopeSampleFifo.h"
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
        thread the host parameters hold the state's values when this returns; off the message
        thread the trees follow on the message thread. */
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** Writes the version, the preset name, the 25 host parameters and the five trees. */
    void fillStateXml (juce::XmlElement& element, const juce::String& name);
    /** The state element that preset files hold. */
    juce::XmlElement createPresetText (const juce::String& name);
    /** Replaces the running state by a state element (message thread), its known numbers
        written with a decimal comma mended first. Anything other than an element with the
        state's tag changes no parameter or tree. */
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
    /** Timer (every 100 ms) that frees the units the racks let go of and tells the host when
        the effect rack's latency changed. */
    static constexpr int rackTimerId = 8;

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
    /** The tree part of a load: trees, undo history and timers (message thread). */
    void applyStateTrees (const juce::XmlElement* element, const juce::String& name);
    /** Changes XML copies of the trees as applyStateTrees changes the trees. */
    static void applyTreesToCopies (const juce::XmlElement& loaded, juce::XmlElement& state);
    static void toggle (juce::Value& value);
    /** Gives the host the effect rack's latency as the rack last summed it, and clears the
        rack's change flag. */
    void reportRackLatency();
    /** One host block, processed or bypassed. */
    void runBlock (juce::AudioBuffer<float>& buffer, bool bypassed);
    /** Runs the chain on a piece of the block; bypassed, the piece then holds the input
        delayed by bypassLatency samples. */
    void processSegment (juce::AudioBuffer<float>& buffer, const MainEngine::Position& position,
                         int startSample, int numSamples, bool bypassed, int bypassLatency);

    AlignedBlockStorage modulationBusStorage;
    AlignedBlockStorage sideChainStorage;
    std::unique_ptr<MainEngine> mainEngine;
    StateSnapshot stateSnapshot;
    PendingStateLoad pendingLoad { [this] (const juce::XmlElement& element) { applyStateTrees (&element, {}); } };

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
