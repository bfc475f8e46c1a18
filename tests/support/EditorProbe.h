#pragma once

#include "core/KWCorvelAudioProcessor.h"
#include "gui/shell/KWCorvelAudioProcessorEditor.h"

/** An editor built exactly as the processor builds it, counting the rack rebuilds and refreshes
    that command messages and undo or redo ask for. */
class EditorProbe : public KWCorvelAudioProcessorEditor
{
public:
    explicit EditorProbe (KWCorvelAudioProcessor& p)
        : KWCorvelAudioProcessorEditor (p, &p.filterData, &p.modData, nullptr, &p.gateData, &p.scopeFifo,
                                        p.modPolarityChangedValue, p.highlightedSourceValue,
                                        p.modRackLayoutChangedValue, p.highlightedLaneValue, p.canUndo, p.canRedo,
                                        p.maintree)
    {
    }

    int rebuilds = 0;
    int refreshes = 0;

protected:
    void rebuildModRack() override
    {
        ++rebuilds;
        KWCorvelAudioProcessorEditor::rebuildModRack();
    }

    void refreshModRack() override
    {
        ++refreshes;
        KWCorvelAudioProcessorEditor::refreshModRack();
    }
};
