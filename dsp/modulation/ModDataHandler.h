#pragma once

#include "core/KwDataModelBase.h"

/** Parameter records of the modulation rack, fed by the "modmain" tree. */
class ModDataHandler : public KwDataModelBase
{
public:
    explicit ModDataHandler (juce::UndoManager* sharedUndoManager);

    void valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property) override;

    /** A host parameter whose identifier begins with "M". */
    void setMacroParameter (const juce::String& identifier, float value);

    /** Host tempo in BPM, written by the main engine. */
    RelaxedAtomic<float> hostTempo { 120.0f };

    /** Length of the previous block; the rack holds each channel at its last value through
        it. The main engine sets it to 0 when the host loop is about to wrap. */
    RelaxedAtomic<int> previousBlockLength { 0 };
};
