#include "dsp/modulation/ModDataHandler.h"

ModDataHandler::ModDataHandler (juce::UndoManager* sharedUndoManager)
    : KwDataModelBase (sharedUndoManager)
{
}

void ModDataHandler::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    changeFlag = true;
}

void ModDataHandler::setMacroParameter (const juce::String&, float) {}
