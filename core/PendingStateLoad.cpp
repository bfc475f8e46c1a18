/*
 * Keeps the newest posted element and its ticket together under one lock until the message thread
 * has applied them.
 */
#include "core/PendingStateLoad.h"

PendingStateLoad::PendingStateLoad (Apply applyOnMessageThread) : apply (std::move (applyOnMessageThread)) {}

PendingStateLoad::~PendingStateLoad()
{
    // An update still queued would otherwise call into a destroyed object.
    cancelPendingUpdate();
}

void PendingStateLoad::post (std::unique_ptr<juce::XmlElement> element, StateHandOver::Ticket ticket)
{
    {
        const juce::ScopedLock scope (lock);
        pending = std::move (element);
        pendingTicket = ticket;
    }
    triggerAsyncUpdate();
}

void PendingStateLoad::discard()
{
    const juce::ScopedLock scope (lock);
    pending.reset();
}

std::shared_ptr<const juce::XmlElement> PendingStateLoad::copyPending() const
{
    const juce::ScopedLock scope (lock);
    return pending;
}

void PendingStateLoad::handleAsyncUpdate()
{
    std::shared_ptr<const juce::XmlElement> element;
    StateHandOver::Ticket ticket;
    {
        const juce::ScopedLock scope (lock);
        element = pending;
        ticket = pendingTicket;
    }

    // discard leaves a triggered update queued, so it can arrive with nothing to apply.
    if (element == nullptr)
        return;

    // Runs outside the lock, so post and copyPending need not wait for a load; the local pointer
    // keeps the element alive if it is replaced.
    apply (*element, ticket);

    // A load posted meanwhile is newer: it stays for the next update.
    const juce::ScopedLock scope (lock);
    if (pending == element)
        pending.reset();
}
