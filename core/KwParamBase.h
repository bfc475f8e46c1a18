#pragma once

#include "core/HostParameterTable.h"
#include <juce_audio_processors/juce_audio_processors.h>

/** The processor's settings: host-parameter table and state, the shared undo manager and
    the five state trees with their default contents. */
class KwParamBase : public juce::MultiTimer,
                    public juce::AudioProcessorValueTreeState::Listener,
                    public juce::ValueTree::Listener
{
public:
    explicit KwParamBase (juce::AudioProcessor& processor);
    ~KwParamBase() override;

    void timerCallback (int) override {}
    void parameterChanged (const juce::String&, float) override {}

    /** Announces every host-parameter default and creates the five trees with their
        default contents, without touching the undo history. */
    void buildStateTrees();

    // Host parameter table
    void buildHostParameterTable();
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout() const;
    float getParameterDefault (int index) const;
    juce::NormalisableRange<float> getParameterRange (int index) const;
    juce::String getParameterLabel (int index) const;
    juce::String getParameterName (int index) const;
    juce::String getParameterId (int index) const;

    // Undo, redo, merge, version and parameter access
    void undo();
    void redo();
    void updateUndoRedoState();
    static void mergeTreeProperties (const juce::ValueTree& source, juce::ValueTree destination);
    static double parseVersionString (const juce::String& text);
    void setParameterValue (int index, float plainValue);
    float getParameterValue (int index) const;

    static constexpr const char* stateTypeName = "KWCORVELFREE";

    HostParameterTable table;
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState state;
    juce::ValueTree maintree, filtermain, modmain, fxmain, trigseq;
    juce::Value canUndo, canRedo;
    juce::StringArray parameterIds;

private:
    void buildFilterTree();
    void buildTrigSeqTree();

    JUCE_DECLARE_NON_COPYABLE (KwParamBase)
};
