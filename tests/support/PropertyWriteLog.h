#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The property keys written into a tree while the log lives, in the order of writing. */
struct PropertyWriteLog : juce::ValueTree::Listener
{
    explicit PropertyWriteLog (juce::ValueTree treeToWatch) : tree (std::move (treeToWatch)) { tree.addListener (this); }
    ~PropertyWriteLog() override { tree.removeListener (this); }

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& key) override { keys.add (key.toString()); }

    juce::ValueTree tree;
    juce::StringArray keys;

    JUCE_DECLARE_NON_COPYABLE (PropertyWriteLog)
};
