#pragma once

#include "base/AlignedBlockStorage.h"
#include "base/RackHandOver.h"
#include "base/RelaxedAtomic.h"
#include "dsp/effects/engine/KwFxEngineBase.h"
#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/common/DelayedDryWetMixer.h"

#include <array>
#include <cmath>
#include <memory>

class FilterEngineData;
class ModDataHandler;
class FxDataHandler;
class GateCtrlSeqData;
class ScopeSampleFifo;

/** The effect rack: runs its units in place on the main bus inside a dry/wet mixer
    switched by the rack power (its dry path delayed by the rack's latency), and sums the
    units' latencies for the host.

    Units are built, prepared and freed off the audio thread: when FxDataHandler decodes a
    new chain string (message thread) the rack keeps the units of the types that stay,
    builds those that join, and hands the new list over without a lock; units that leave
    are freed on the message thread once the audio thread has let go of them
    (releaseRetiredUnits). The audio thread only switches to the newest list at the start
    of a block. Only the main filter (type 0) is built; other types take no place. */
class KwCorvel_FxEngineHandler : public juce::dsp::ProcessorBase
{
public:
    static constexpr int numEffectTypes = 41;
    using UnitList = RackHandOver<KwFxEngineBase, numEffectTypes>;

    /** A rack of units that travels to the audio thread with a state load. */
    struct StagedUnits
    {
        UnitList::List units;
        UnitList::Sequence sequence = 0;
    };

    KwCorvel_FxEngineHandler (FilterEngineData* filterData, ModDataHandler* modData, FxDataHandler* fxData,
                              GateCtrlSeqData* gateData, ScopeSampleFifo* scopeFifo);
    ~KwCorvel_FxEngineHandler() override;

    /** Sizes the scratch blocks and the mixer, prepares every unit of the rack and sums
        their latencies (audio stopped). */
    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Clears the modulation bus and resets every unit and the mixer. */
    void reset() override;

    void setModulationBus (juce::dsp::AudioBlock<float> busView);

    /** Message thread: brings the units into the decoded chain order and hands them to the
        audio thread; FxDataHandler calls it after every decoded chain string. While a state
        load is on its way to the trees it does nothing: the load brings its own rack. */
    void rebuildUnits();

    /** The thread that loads a state (not the audio thread): the rack in a loaded chain order,
        the units of types that stay kept and those that join built and prepared, for the load
        to hand over with everything else (installUnits). The latency sum follows it. */
    StagedUnits stageUnits (const FxRackOrder& order);

    /** Audio thread, at the start of a block: runs a state load's rack from now on. */
    void installUnits (const StagedUnits& staged) noexcept { units.install (staged.units, staged.sequence); }

    /** Message thread: frees the units that left the rack once the audio thread no longer
        runs them. Returns how many still wait. */
    int releaseRetiredUnits();

    /** The rack's units as last built (message thread). */
    int getNumUnits() const noexcept { return units.getList().size(); }
    const KwFxEngineBase* getUnit (int index) const noexcept;

    static constexpr int numScratchBlocks = 4;
    /** Longest rack latency the dry path can follow, in seconds. */
    static constexpr double maximumLatencySeconds = 0.25;
    /** The same in whole samples at a sample rate. */
    static int maximumLatencySamples (double sampleRate) noexcept
    {
        return static_cast<int> (std::ceil (sampleRate * maximumLatencySeconds));
    }

    /** Sum of the units' latencies, in samples, as last built or prepared. */
    RelaxedAtomic<int> latencySum { 0 };
    /** Set when latencySum changes; the processor clears it when it tells the host. */
    RelaxedAtomic<bool> latencyChanged { false };

private:
    /** This edition builds the main filter (type 0) only. */
    static bool buildsUnitFor (int type) noexcept { return type == 0; }
    /** The units of a chain order: those of the newest list, new ones for types without. */
    UnitList::List listFor (const FxRackOrder& order);
    /** A new unit of an effect type, or nothing for a type the rack does not build. */
    std::unique_ptr<KwFxEngineBase> createUnit (int type) const;
    /** Hands a unit the bus and the scratch blocks, then prepares it. */
    void connectAndPrepare (KwFxEngineBase& unit) const;
    void updateLatencySum() noexcept;

    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };
    bool prepared = false;
    DelayedDryWetMixer mixer;
    UnitList units;
    juce::dsp::AudioBlock<float> modulationBus;
    FilterEngineData* filterData;
    ModDataHandler* modData;
    FxDataHandler* fxData;
    std::array<AlignedBlockStorage, numScratchBlocks> hostScratch;
    GateCtrlSeqData* gateData;
    ScopeSampleFifo* scopeFifo;
    /** Keeps the message thread's builds apart from a prepare on another thread; the audio
        thread never takes it. */
    juce::CriticalSection buildLock;
};
