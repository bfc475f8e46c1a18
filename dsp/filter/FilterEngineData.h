#pragma once

#include "core/KwDataModelBase.h"
#include "core/ModulatedParam.h"

/** Parameter record of the main filter section, fed by the "filtermain" tree and by the
    host parameters whose identifier begins with "A". */
class FilterEngineData : public KwDataModelBase
{
public:
    explicit FilterEngineData (juce::UndoManager* sharedUndoManager);

    void valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property) override;
    void setParameter (const juce::String& identifier, float value) override;

    // Section 0: filter master
    RelaxedAtomic<bool> power { true };
    RelaxedAtomic<int> filterType { 0 };
    ModulatedParam pan { 0.5f };
    ModulatedParam level { 1.0f };
    ModulatedParam mix { 1.0f };
    RelaxedAtomic<float> masterIn { 0.5f };
    RelaxedAtomic<float> masterOut { 0.5f };

    /** Host tempo in BPM, written by the main engine from the transport. */
    RelaxedAtomic<float> hostTempo { 120.0f };
};
