#pragma once

#include "base/RackHandOver.h"
#include "dsp/modulation/KwModEngineBase.h"
#include "dsp/modulation/ModChannelLayout.h"

#include <array>
#include <memory>

class ModDataHandler;
class GateCtrlSeqData;

/** The modulation rack on the engine side: keeps one engine per unit in the rack, in rack
    order, and runs them once per block into the shared 56-channel modulation bus.

    Every block it first holds each channel at its last value of the previous block, so a
    channel that no engine writes (its unit left the rack) keeps its value; then every
    engine writes its channels and publishes its display values (or, when asked, the rack
    publishes them once per host block: publishStates).
    Of a channel that an engine of the rack writes, the hold fills at once only the sample
    the slots read; the rest of its fill waits for an engine that reads the channel whole
    before its writer has run (DeferredHolds), and is never made when none does.

    Engines are built, prepared and freed off the audio thread: when the model decodes a new
    rack order (message thread) the host keeps the engines of units that stay (with their
    state), builds those of units that join, and hands the new list over without a lock;
    engines of units that left are freed on the message thread once the audio thread has
    let go of them (releaseRetiredEngines). The audio thread only switches to the newest
    list at the start of a block. */
class KwCorvel_ModEngineHandler : public juce::dsp::ProcessorBase
{
    using EngineList = RackHandOver<KwModEngineBase, ModChannelLayout::numUnitIndexes>;

public:
    static constexpr int numChannels = 56;

    /** A rack of engines that travels to the audio thread with a state load. */
    struct StagedEngines
    {
        EngineList::List engines;
        EngineList::Sequence sequence = 0;
    };

    KwCorvel_ModEngineHandler (ModDataHandler& model, GateCtrlSeqData& sequencerData);
    ~KwCorvel_ModEngineHandler() override;

    /** Stores the spec and prepares every engine of the rack with it (audio stopped). */
    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** From now on process leaves the engines' display values to publishStates. Only the
        display reads them, at its own pace: a host that runs a block in several pieces shows
        the same by publishing once after the last, without a call per engine and piece. */
    void publishStatesPerBlock() noexcept { publishesEachProcess = false; }

    /** Audio thread, after a block's last piece: each engine of the rack publishes its display
        values, when process has run the rack since the last time and left them to this. */
    void publishStates() noexcept;

    /** Stores the view of the bus (56 channels of the maximum block length) and hands it to
        every engine. */
    void setModulationBus (juce::dsp::AudioBlock<float> busView);

    /** Message thread: brings the engine list into the model's rack order and hands it to
        the audio thread; the model calls it after every decoded rack order. While a state
        load is on its way to the trees it does nothing: the load brings its own rack. */
    void rebuildEngines();

    /** The thread that loads a state (not the audio thread): the rack in a loaded order, the
        engines of units that stay kept with their state and those of units that join built and
        prepared, for the load to hand over with everything else (installEngines). */
    StagedEngines stageEngines (const std::vector<int>& rackOrder);

    /** Audio thread, at the start of a block: runs a state load's rack from now on. */
    void installEngines (const StagedEngines& staged) noexcept
    {
        engines.install (staged.engines, staged.sequence);
        rackChannelsStale = true;
    }

    /** Message thread: builds, prepares and appends the engine of one unit and hands the
        list over; does nothing for an index without an engine. */
    void createEngine (int unitIndex);

    /** Message thread: frees the engines of units that left the rack once the audio thread
        no longer runs them. Returns how many still wait. */
    int releaseRetiredEngines();

    /** The engines as last built (message thread). */
    KwModEngineBase* findEngine (int unitIndex) const noexcept;
    int getNumEngines() const noexcept { return engines.getList().size(); }
    KwModEngineBase* getEngine (int position) const noexcept;

private:
    /** The engines of a rack order: those of the newest list, new ones for units without. */
    EngineList::List listFor (const std::vector<int>& rackOrder);
    /** The engine object for a unit index, or nullptr for a kind that has no engine. */
    std::unique_ptr<KwModEngineBase> makeEngine (int unitIndex);
    /** A new engine of a unit, given the bus and prepared, kept by the list; or nullptr. */
    KwModEngineBase* buildEngine (int unitIndex);
    /** Fills each channel that may have changed since its last hold with its value at one
        sample (none when heldSample is -1); channels that stayed constant already hold it.
        Fills reach as far as the longest block so far, this one of n samples included. Of a
        channel that the rack writes whole, only the slots' sample and the samples past the
        block are filled; the rest waits in deferredHolds. */
    void holdChannels (int heldSample, int numSamples) noexcept;
    /** Works out which channels the running rack's engines write, and where in the rack
        each channel written whole (all its engine's channels on a bus of this many) is. */
    void takeRackChannels (size_t numBusChannels) noexcept;

    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };
    bool prepared = false;
    EngineList engines;
    juce::dsp::AudioBlock<float> modulationBus;
    using Channels = DeferredHolds::Channels;
    static_assert (numChannels <= DeferredHolds::maxChannels, "a set holds every channel");
    static constexpr Channels allChannels = DeferredHolds::bitOf (numChannels) - 1;

    /** The channels written since their last fill, so they may vary along the block. */
    Channels channelsMayVary = allChannels;
    /** The channels the running rack's engines write (worked out again when the rack
        changes), and those of them written whole: by an engine whose channels all lie on the
        bus, so their fills can wait for a reader (deferredHolds). */
    Channels rackChannels = 0;
    Channels rackWritesWhole = 0;
    bool rackChannelsStale = true;
    /** Whether process publishes the display values itself, and whether it left some unpublished. */
    bool publishesEachProcess = true, statesUnpublished = false;
    DeferredHolds deferredHolds;
    /** How far along the bus the fills reach: the longest block since the bus was handed over. */
    int heldExtent = 0;
    /** The floats from one bus channel's samples to the next's, when the same for all (0: not). */
    std::ptrdiff_t busStride = 0;
    ModDataHandler& modData;
    GateCtrlSeqData& gateData;
    /** Keeps the message thread's builds apart from a prepare on another thread; the audio
        thread never takes it. */
    juce::CriticalSection buildLock;
};
