#include "dsp/effects/KwCorvel_FxEngineHandler.h"

#include "dsp/modulation/ModDataHandler.h"

KwCorvel_FxEngineHandler::KwCorvel_FxEngineHandler (FilterEngineData* filterDataToUse, ModDataHandler* modDataToUse,
                                                    FxDataHandler* fxDataToUse, GateCtrlSeqData* gateDataToUse,
                                                    ScopeSampleFifo* scopeFifoToUse)
    : filterData (filterDataToUse), modData (modDataToUse), fxData (fxDataToUse),
      gateData (gateDataToUse), scopeFifo (scopeFifoToUse)
{
}

KwCorvel_FxEngineHandler::~KwCorvel_FxEngineHandler() = default;

void KwCorvel_FxEngineHandler::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
}

void KwCorvel_FxEngineHandler::process (const juce::dsp::ProcessContextReplacing<float>&) {}

void KwCorvel_FxEngineHandler::reset()
{
    modData->previousBlockLength = 0;
    modulationBus.clear();
}

void KwCorvel_FxEngineHandler::setModulationBus (juce::dsp::AudioBlock<float> busView)
{
    modulationBus = busView;
}
