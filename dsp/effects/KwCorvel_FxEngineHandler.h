#pragma once

#include "core/RelaxedAtomic.h"
#include <juce_dsp/juce_dsp.h>

class FilterEngineData;
class ModDataHandler;
class FxDataHandler;
class GateCtrlSeqData;
class ScopeSampleFifo;

/** The effect rack: runs its units in place on the main bus inside a dry/wet mixer
    switched by the rack power, and sums their latencies for the host. */
class KwCorvel_FxEngineHandler : public juce::dsp::ProcessorBase
{
public:
    KwCorvel_FxEngineHandler (FilterEngineData* filterData, ModDataHandler* modData, FxDataHandler* fxData,
                              GateCtrlSeqData* gateData, ScopeSampleFifo* scopeFifo);
    ~KwCorvel_FxEngineHandler() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    void setModulationBus (juce::dsp::AudioBlock<float> busView);

    /** Sum of the units' latencies at the last rebuild, in samples. */
    RelaxedAtomic<int> latencySum { 0 };
    /** Set when latencySum changes; the processor clears it when it tells the host. */
    RelaxedAtomic<bool> latencyChanged { false };

private:
    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };
    juce::dsp::AudioBlock<float> modulationBus;
    FilterEngineData* filterData;
    ModDataHandler* modData;
    FxDataHandler* fxData;
    GateCtrlSeqData* gateData;
    ScopeSampleFifo* scopeFifo;
};
