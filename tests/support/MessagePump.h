#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <initializer_list>

/** Runs the JUCE message loop on the calling (message) thread, so timers, async updates
    and posted messages fire inside a test. The plug-in itself permits no modal loops.

    The time limits below are for a plain build; each is multiplied by the build's wait scale
    (KW_TEST_WAIT_SCALE: 1, more in the sanitizer builds, which run several times slower). */
namespace MessagePump
{
/** A time limit of the given milliseconds in a plain build, as it stands in this build. */
int scaled (int milliseconds);

/** Dispatches messages for the given time (not scaled: a span that must pass, not a limit). */
void run (int milliseconds);

/** Dispatches messages until the condition holds or the time is up; returns the condition. One
    step of the loop delivers every message waiting, timers that fall due meanwhile included: a
    short timer started on a message may have fired before the condition is checked. */
bool runUntil (const std::function<bool()>& condition, int timeoutMilliseconds);

/** Dispatches every message already waiting, and those they post in turn, until none waits,
    however slow the machine (false only when that takes longer than the time given). Delivers
    asynchronous value notifications without a fixed wait; a timer fires only if it is due. */
bool deliverPending (int timeoutMilliseconds = 5000);

/** Runs the listeners of these values now, as the message loop would later, and dispatches
    nothing else: a timer a listener starts cannot fire before the check that follows. */
void notifyNow (std::initializer_list<juce::Value> values);
} // namespace MessagePump
