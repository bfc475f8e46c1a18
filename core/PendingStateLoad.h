#pragma once

#include "core/StateHandOver.h"

#include <juce_events/juce_events.h>

/** Carries a state element that arrived on another thread over to the message thread,
    where loads touch the trees, the undo history and the timers. Posting never waits for
    the message thread, so a host that blocks it while loading cannot deadlock. */
class PendingStateLoad : private juce::AsyncUpdater
{
public:
    using Apply = std::function<void (const juce::XmlElement&, const StateHandOver::Ticket&)>;

    explicit PendingStateLoad (Apply applyOnMessageThread);
    ~PendingStateLoad() override;

    /** Any thread: replaces whatever load is waiting and asks the message thread to apply it,
        with the ticket of its hand-over to the audio thread (none for an element that holds no
        state). */
    void post (std::unique_ptr<juce::XmlElement> element, StateHandOver::Ticket ticket = {});

    /** Message thread: forgets a waiting load, e.g. because a newer one is applied directly. */
    void discard();

    /** Any thread: the waiting element, or null. It stays waiting until the message thread
        has finished applying it, so a reader never falls between the load and its result. */
    std::shared_ptr<const juce::XmlElement> copyPending() const;

private:
    void handleAsyncUpdate() override;

    Apply apply;
    mutable juce::CriticalSection lock;
    std::shared_ptr<const juce::XmlElement> pending;
    StateHandOver::Ticket pendingTicket;
};
