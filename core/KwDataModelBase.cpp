/*
 * Keeps a model listening to one ValueTree and feeds that tree's properties through the model's
 * own change callback.
 */
#include "core/KwDataModelBase.h"

KwDataModelBase::KwDataModelBase (juce::UndoManager* sharedUndoManager) noexcept
    : undoManager (sharedUndoManager)
{
}

KwDataModelBase::~KwDataModelBase()
{
    tree.removeListener (this);
}

void KwDataModelBase::setParameter (const juce::String&, float) {}

void KwDataModelBase::attachToTree (juce::ValueTree treeToFollow)
{
    tree.removeListener (this);
    tree = std::move (treeToFollow);
    tree.addListener (this);
    // Adding a listener reports nothing already in the tree, so its present values are replayed.
    replayTree();
}

void KwDataModelBase::replayTree()
{
    for (int i = 0; i < tree.getNumProperties(); ++i)
        valueTreePropertyChanged (tree, tree.getPropertyName (i));
}
