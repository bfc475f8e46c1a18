/*
 * Turns every property or parameter notification into one flag, changeFlag, without reading which
 * setting changed or its value.
 */
#include "dsp/modulation/GateCtrlSeqData.h"

GateCtrlSeqData::GateCtrlSeqData (juce::UndoManager* sharedUndoManager)
    : KwDataModelBase (sharedUndoManager)
{
}

void GateCtrlSeqData::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    changeFlag = true;
}

void GateCtrlSeqData::setParameter (const juce::String&, float)
{
    changeFlag = true;
}
