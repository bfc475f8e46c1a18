#pragma once

#include <functional>
#include <juce_events/juce_events.h>

/** A function run once on the message thread, a delay after start. Kept as a member of the
    component that asks for it, so a call still waiting when the component goes is dropped
    with it; a host that closes the editor at once leaves nothing behind. Starting again
    replaces the waiting call. */
class DelayedCall : private juce::Timer
{
public:
    DelayedCall() = default;
    ~DelayedCall() override;

    void start (int milliseconds, std::function<void()> function);
    void cancel();
    bool isPending() const noexcept { return isTimerRunning(); }

private:
    void timerCallback() override;

    std::function<void()> pending;

    JUCE_DECLARE_NON_COPYABLE (DelayedCall)
};
