#pragma once

#include "core/AlignedBlockStorage.h"
#include "core/RelaxedAtomic.h"
#include "dsp/effects/KwFxEngineBase.h"

#include <array>
#include <memory>
#include <vector>

class FilterEngineData;
class ModDataHandler;
class FxDataHandler;
class GateCtrlSeqData;
class ScopeSampleFifo;

/** The effect rack: runs its units in place on the main bus inside a dry/wet mixer
    switched by the rack power, and sums their latencies for the host.

    The chain order arrives decoded from FxDataHandler; when it differs from the units
    standing in the rack, the units are rebuilt on the audio thread (the rack's only
    allocation while audio runs). Only the main filter (type 0) is built; other types
    take no place in the rack. */
class KwCorvel_FxEngineHandler : public juce::dsp::ProcessorBase
{
public:
    KwCorvel_FxEngineHandler (FilterEngineData* filterData, ModDataHandler* modData, FxDataHandler* fxData,
                              GateCtrlSeqData* gateData, ScopeSampleFifo* scopeFifo);
    ~KwCorvel_FxEngineHandler() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Clears the modulation bus and resets every unit and the mixer. */
    void reset() override;

    void setModulationBus (juce::dsp::AudioBlock<float> busView);

    int getNumUnits() const noexcept { return static_cast<int> (units.size()); }
    const KwFxEngineBase* getUnit (int index) const noexcept;

    static constexpr int numScratchBlocks = 4;

    /** Sum of the units' latencies, in samples. */
    RelaxedAtomic<int> latencySum { 0 };
    /** Set when latencySum changes; the processor clears it when it tells the host. */
    RelaxedAtomic<bool> latencyChanged { false };

private:
    /** Brings the units into the chain order: creates missing ones, deletes those that
        left, and reorders the rest. */
    void rebuildUnits();
    /** This edition builds the main filter (type 0) only. */
    static bool buildsUnitFor (int type) noexcept { return type == 0; }
    /** A new, prepared unit of an effect type, or nothing for a type the rack does not build. */
    std::unique_ptr<KwFxEngineBase> createUnit (int type) const;
    /** Hands a unit the bus and the scratch blocks, then prepares it. */
    void connectAndPrepare (KwFxEngineBase& unit) const;
    bool unitsMatchOrder() const noexcept;
    void updateLatencySum() noexcept;

    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };
    juce::dsp::DryWetMixer<float> mixer;
    std::vector<std::unique_ptr<KwFxEngineBase>> units;
    juce::dsp::AudioBlock<float> modulationBus;
    FilterEngineData* filterData;
    ModDataHandler* modData;
    FxDataHandler* fxData;
    std::array<AlignedBlockStorage, numScratchBlocks> hostScratch;
    GateCtrlSeqData* gateData;
    ScopeSampleFifo* scopeFifo;
};
