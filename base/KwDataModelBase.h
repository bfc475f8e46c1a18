#pragma once

#include "base/LoadSerials.h"
#include "base/RelaxedAtomic.h"
#include <functional>
#include <juce_data_structures/juce_data_structures.h>

/** Base of the four data handlers: listens to one state tree and copies every property
    it hears into plain records that the engines read at the start of a block. */
class KwDataModelBase : public juce::ValueTree::Listener
{
public:
    explicit KwDataModelBase (juce::UndoManager* sharedUndoManager) noexcept;
    ~KwDataModelBase() override;

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override {}
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override {}
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override {}
    void valueTreeParentChanged (juce::ValueTree&) override {}
    void valueTreeRedirected (juce::ValueTree&) override {}

    /** A host-parameter change routed to this handler; the base ignores it. */
    virtual void setParameter (const juce::String& identifier, float value);

    /** Binds the handler to its tree, listens to it and, unless told not to, replays the
        tree's current properties, so the records start equal to the tree they mirror. */
    void attachToTree (juce::ValueTree treeToFollow, bool replay = true);

    /** Feeds every property of the attached tree through valueTreePropertyChanged. */
    void replayTree();

    /** Stops and starts hearing the attached tree: a state load rewrites the trees without
        the records (the audio thread already has the loaded ones) and then replays them. */
    void stopListening();
    void startListening();

    /** The processor's count of state loads, so that the handler hands the audio thread nothing
        from trees a load is about to replace (without one it always hands over). */
    virtual void followLoads (const LoadSerials* serials) noexcept { loadSerials = serials; }

    /** Whether a decoded state load is on its way to the trees (see LoadSerials). */
    bool isBehindALoad() const noexcept { return loadSerials != nullptr && loadSerials->isMessageThreadBehind(); }

    juce::ValueTree& getTree() noexcept { return tree; }
    juce::UndoManager* getUndoManager() const noexcept { return undoManager; }

    /** Record conversions shared by the handlers: a flag is on above 0.5; an integer is the
        value truncated toward zero, saturated so that a huge value cannot overflow (a
        non-finite value gives 0). */
    static bool toFlag (float value) noexcept { return value > 0.5f; }
    static int truncatedInt (float value) noexcept;

    /** Decodes the keys both racks share: "..._a0" the rack power, "..._b0" the chain string,
        which is text and so is read from the tree. Returns true when the chain string was read. */
    bool decodeRackKey (const juce::String& key, float value, RelaxedAtomic<bool>& power, juce::String& chain) const;

    /** Whether a key is a rack's chain string ("M_Z0_b0", "F_Z0_b0"): text, never a number. */
    static bool isChainStringKey (const juce::String& key) noexcept;

    /** The racks' handlers call this on the message thread after decoding a chain string;
        the rack's host builds its units from the new order there. */
    std::function<void()> onRackOrderChanged;

protected:
    juce::UndoManager* undoManager = nullptr;
    juce::ValueTree tree;
    const LoadSerials* loadSerials = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE (KwDataModelBase)
};
