#pragma once

#include <juce_dsp/juce_dsp.h>

class ModDataHandler;
class GateCtrlSeqData;

/** The modulation rack on the engine side: runs its units in rack order into the shared
    56-channel modulation bus. */
class KwCorvel_ModEngineHandler : public juce::dsp::ProcessorBase
{
public:
    KwCorvel_ModEngineHandler (ModDataHandler& model, GateCtrlSeqData& sequencerData);
    ~KwCorvel_ModEngineHandler() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    void setModulationBus (juce::dsp::AudioBlock<float> busView);

private:
    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };
    juce::dsp::AudioBlock<float> modulationBus;
    ModDataHandler& modData;
    GateCtrlSeqData& gateData;
};
