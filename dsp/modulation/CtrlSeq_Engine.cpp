#include "dsp/modulation/CtrlSeq_Engine.h"

#include "dsp/modulation/GateCtrlSeqData.h"
#include "dsp/modulation/ModDataHandler.h"

CtrlSeq_Engine::CtrlSeq_Engine (GateCtrlSeqData& sequencerData, ModDataHandler& model)
    : gateData (sequencerData), modData (model)
{
}

void CtrlSeq_Engine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    reset();
}

void CtrlSeq_Engine::reset() {}

void CtrlSeq_Engine::step (int) {}
