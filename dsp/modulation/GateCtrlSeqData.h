#pragma once

#include "core/KwDataModelBase.h"
#include <juce_dsp/juce_dsp.h>

/** Settings and transport of the control sequencer, fed by the "trigseq" tree. */
class GateCtrlSeqData : public KwDataModelBase
{
public:
    explicit GateCtrlSeqData (juce::UndoManager* sharedUndoManager);

    void valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property) override;
    void setParameter (const juce::String& identifier, float value) override;

    // Transport, written by the main engine on the audio thread, read by displays.
    RelaxedAtomic<double> hostPosition { 0.0 };
    RelaxedAtomic<float> hostTempo { 120.0f };
    RelaxedAtomic<float> inverseTempo { 1.0f / 120.0f };
    RelaxedAtomic<bool> hostPlaying { false };

    /** The control sequencer runs; when off every unit ignores its lane. */
    RelaxedAtomic<bool> ctrlSeqPower { false };

    /** View of the mono side-chain block that the envelope followers read. */
    juce::dsp::AudioBlock<float> sideChainBlock;
};
