/*
 * Keeps XML copies of the watched trees: a change triggers an asynchronous refresh that rebuilds
 * them, and appendTrees clones them under the lock.
 */
#include "core/StateSnapshot.h"

#include "base/StateXmlWriter.h"

StateSnapshot::~StateSnapshot()
{
    cancelPendingUpdate();
    for (auto& tree : trees)
        tree.removeListener (this);
}

void StateSnapshot::watch (std::initializer_list<juce::ValueTree> treesToWatch)
{
    for (auto& tree : trees)
        tree.removeListener (this);

    trees.assign (treesToWatch.begin(), treesToWatch.end());

    for (auto& tree : trees)
        tree.addListener (this);

    refresh();
}

void StateSnapshot::refresh()
{
    // Built before locking, so a saving thread waits only for the swap; the old copies die with
    // fresh, after scope has released the lock.
    juce::OwnedArray<juce::XmlElement> fresh;
    for (const auto& tree : trees)
        fresh.add (StateXmlWriter::fromTree (tree).release());

    const juce::ScopedLock scope (lock);
    copies.swapWith (fresh);
}

void StateSnapshot::appendTrees (juce::XmlElement& element) const
{
    const juce::ScopedLock scope (lock);
    for (const auto* copy : copies)
        if (copy != nullptr)
            element.addChildElement (new juce::XmlElement (*copy));
}
