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
    /** Follows the "maintree" lock, so other threads can read it (getLockValue). */
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    /** Announces every host-parameter default and creates the five trees with their
        default contents, without touching the undo history. */
    void buildStateTrees();

    /** Every host parameter and the five trees at their defaults, under one element of the
        state's type: what a state holds, with the type of each value. */
    juce::ValueTree createDefaultState() const;

    /** Gives a point back to the numbers of a loaded state (host parameters, default tree
        properties, the racks' and their units' settings, the sequencer's settings and
        probabilities) that JUCE wrote with a comma under a decimal-comma C++ global locale. */
    void mendDecimalCommas (juce::XmlElement& loaded) const;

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
    /** The "maintree" lock as a number (missing or not a number reads 0); any thread. */
    double getLockValue() const noexcept { return lockValue.load(); }

    static constexpr const char* stateTypeName = "KWCORVELFREE";

    HostParameterTable table;
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState state;
    juce::ValueTree maintree, filtermain, modmain, fxmain, trigseq;
    juce::Value canUndo, canRedo;
    juce::StringArray parameterIds;

private:
    static juce::ValueTree defaultMainTree();
    static juce::ValueTree defaultFilterTree();
    static juce::ValueTree defaultModTree();
    static juce::ValueTree defaultFxTree();
    static juce::ValueTree defaultTrigSeqTree();
    void followLock();

    std::atomic<double> lockValue { 0.0 };

    JUCE_DECLARE_NON_COPYABLE (KwParamBase)
};
