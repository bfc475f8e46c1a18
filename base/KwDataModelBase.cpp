/*
 * Keeps a handler subscribed to one state tree and offers the conversions its decoders share.
 * Attaching swaps the subscription and can then replay each property through the virtual change
 * callback, so a derived class decodes stored and live values along the same path.
 */
#include "base/KwDataModelBase.h"

#include <cmath>

KwDataModelBase::KwDataModelBase (juce::UndoManager* sharedUndoManager) noexcept
    : undoManager (sharedUndoManager)
{
}

KwDataModelBase::~KwDataModelBase()
{
    tree.removeListener (this);
}

void KwDataModelBase::setParameter (const juce::String&, float) {}

int KwDataModelBase::truncatedInt (float value) noexcept
{
    // Well inside the range of a 32-bit int, as casting a float beyond that range is undefined.
    constexpr float limit = 1.0e9f;

    if (! std::isfinite (value))
        return 0;

    return static_cast<int> (juce::jlimit (-limit, limit, value));
}

void KwDataModelBase::attachToTree (juce::ValueTree treeToFollow, bool replay)
{
    // Must precede the reassignment, while tree still refers to the old one.
    tree.removeListener (this);
    tree = std::move (treeToFollow);
    tree.addListener (this);

    if (replay)
        replayTree();
}

void KwDataModelBase::stopListening()
{
    tree.removeListener (this);
}

void KwDataModelBase::startListening()
{
    tree.addListener (this);
}

void KwDataModelBase::replayTree()
{
    for (int i = 0; i < tree.getNumProperties(); ++i)
        valueTreePropertyChanged (tree, tree.getPropertyName (i));
}

bool KwDataModelBase::decodeRackKey (const juce::String& key, float value, RelaxedAtomic<bool>& power,
                                     juce::String& chain) const
{
    if (key.length() < 6)
        return false;

    if (key[5] == 'a' && std::isfinite (value))
        power = toFlag (value);

    // A power key also leaves here with false, since only a chain string reports true.
    if (key[5] != 'b')
        return false;

    chain = tree.getProperty (juce::Identifier (key)).toString();
    return true;
}

bool KwDataModelBase::isChainStringKey (const juce::String& key) noexcept
{
    return key.length() >= 6 && key[2] == 'Z' && key[5] == 'b';
}
