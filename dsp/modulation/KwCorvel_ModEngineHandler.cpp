#include "dsp/modulation/KwCorvel_ModEngineHandler.h"

#include "dsp/modulation/GateCtrlSeqData.h"
#include "dsp/modulation/ModDataHandler.h"

KwCorvel_ModEngineHandler::KwCorvel_ModEngineHandler (ModDataHandler& model, GateCtrlSeqData& sequencerData)
    : modData (model), gateData (sequencerData)
{
}

KwCorvel_ModEngineHandler::~KwCorvel_ModEngineHandler() = default;

void KwCorvel_ModEngineHandler::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    reset();
}

void KwCorvel_ModEngineHandler::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    modData.previousBlockLength = static_cast<int> (context.getOutputBlock().getNumSamples());
}

void KwCorvel_ModEngineHandler::reset()
{
    modData.previousBlockLength = 0;
}

void KwCorvel_ModEngineHandler::setModulationBus (juce::dsp::AudioBlock<float> busView)
{
    modulationBus = busView;
}
