#include "tests/support/MessagePump.h"

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's own per-platform step of the message loop (what its dispatch loops call).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
bool dispatchUntil (const std::function<bool()>& condition, int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() >= end)
            return false;

        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }

    return true;
}
} // namespace

int MessagePump::scaled (int milliseconds)
{
    return milliseconds * KW_TEST_WAIT_SCALE;
}

void MessagePump::run (int milliseconds)
{
    dispatchUntil ([] { return false; }, milliseconds);
}

bool MessagePump::runUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    return dispatchUntil (condition, scaled (timeoutMilliseconds));
}

bool MessagePump::deliverPending (int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + scaled (timeoutMilliseconds);

    while (juce::dispatchNextMessageOnSystemQueue (true))
        if (juce::Time::getMillisecondCounterHiRes() >= end)
            return false;

    return true;
}

void MessagePump::notifyNow (std::initializer_list<juce::Value> values)
{
    for (auto value : values)
        value.getValueSource().sendChangeMessage (true);
}
