#include "dsp/effects/FxDataHandler.h"

FxDataHandler::FxDataHandler (juce::UndoManager* sharedUndoManager)
    : KwDataModelBase (sharedUndoManager)
{
}

void FxDataHandler::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    changeFlag = true;
}
