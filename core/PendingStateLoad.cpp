#include "core/PendingStateLoad.h"

PendingStateLoad::PendingStateLoad (Apply applyOnMessageThread) : apply (std::move (applyOnMessageThread)) {}

PendingStateLoad::~PendingStateLoad()
{
    cancelPendingUpdate();
}

void PendingStateLoad::post (std::unique_ptr<juce::XmlElement> element)
{
    {
        const juce::ScopedLock scope (lock);
        pending = std::move (element);
    }
    triggerAsyncUpdate();
}

void PendingStateLoad::discard()
{
    const juce::ScopedLock scope (lock);
    pending.reset();
}

std::unique_ptr<juce::XmlElement> PendingStateLoad::copyPending() const
{
    const juce::ScopedLock scope (lock);
    return pending != nullptr ? std::make_unique<juce::XmlElement> (*pending) : nullptr;
}

void PendingStateLoad::handleAsyncUpdate()
{
    std::unique_ptr<juce::XmlElement> element;
    {
        const juce::ScopedLock scope (lock);
        element = std::move (pending);
    }

    if (element != nullptr)
        apply (*element);
}
