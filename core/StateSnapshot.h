#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

/** XML copies of the state trees, refreshed on the message thread shortly after every
    change, so a host that saves from another thread never reads a tree mid-write. */
class StateSnapshot : private juce::ValueTree::Listener,
                      private juce::AsyncUpdater
{
public:
    StateSnapshot() = default;
    ~StateSnapshot() override;

    /** Starts following the trees (message thread) and takes the first copy. */
    void watch (std::initializer_list<juce::ValueTree> treesToWatch);

    /** Takes a fresh copy now (message thread). */
    void refresh();

    /** Appends copies of the trees' XML, in watch order, to the element (any thread). */
    void appendTrees (juce::XmlElement& element) const;

    /** Called on the message thread with every change of a watched tree, as it happens. */
    std::function<void()> onTreeChanged;

private:
    void changed()
    {
        triggerAsyncUpdate();
        if (onTreeChanged)
            onTreeChanged();
    }

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { changed(); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { changed(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { changed(); }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { changed(); }
    void handleAsyncUpdate() override { refresh(); }

    std::vector<juce::ValueTree> trees;
    mutable juce::CriticalSection lock;
    juce::OwnedArray<juce::XmlElement> copies;
};
