#pragma once

#include <juce_dsp/juce_dsp.h>

class GateCtrlSeqData;
class ModDataHandler;

/** The control sequencer's clock: advanced once per block before any unit runs. */
class CtrlSeq_Engine : public juce::dsp::ProcessorBase
{
public:
    CtrlSeq_Engine (GateCtrlSeqData& sequencerData, ModDataHandler& model);

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    void reset() override;

    /** Advances the clock over a block of n samples and publishes the lane states. */
    void step (int numSamples);

private:
    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };
    GateCtrlSeqData& gateData;
    ModDataHandler& modData;
};
