#pragma once

#include <functional>

/** Runs the JUCE message loop on the calling (message) thread, so timers, async updates
    and posted messages fire inside a test. The plug-in itself permits no modal loops. */
namespace MessagePump
{
/** Dispatches messages for the given time. */
void run (int milliseconds);

/** Dispatches messages until the condition holds or the time is up; returns the condition. */
bool runUntil (const std::function<bool()>& condition, int timeoutMilliseconds);

/** Dispatches every message already waiting, and those they post in turn, until none waits,
    however slow the machine (false only when that takes longer than the time given). Delivers
    asynchronous value notifications without a fixed wait; a timer fires only if it is due. */
bool deliverPending (int timeoutMilliseconds = 5000);
} // namespace MessagePump
