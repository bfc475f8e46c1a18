#pragma once

#include "core/KwDataModelBase.h"

/** Parameter records of the effect rack, fed by the "fxmain" tree. */
class FxDataHandler : public KwDataModelBase
{
public:
    explicit FxDataHandler (juce::UndoManager* sharedUndoManager);

    void valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property) override;

    // Written by the main engine on the audio thread, read by displays.
    RelaxedAtomic<float> hostTempo { 120.0f };
    RelaxedAtomic<float> inverseTempo { 1.0f / 120.0f };
    RelaxedAtomic<bool> ctrlSeqActive { false };
};
