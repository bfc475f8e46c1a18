#include "tests/support/MessagePump.h"

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's own per-platform step of the message loop (what its dispatch loops call).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

void MessagePump::run (int milliseconds)
{
    runUntil ([] { return false; }, milliseconds);
}

bool MessagePump::runUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMilliseconds;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() >= end)
            return false;

        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }

    return true;
}

bool MessagePump::deliverPending (int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMilliseconds;

    while (juce::dispatchNextMessageOnSystemQueue (true))
        if (juce::Time::getMillisecondCounterHiRes() >= end)
            return false;

    return true;
}
