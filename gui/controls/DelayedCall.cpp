#include "gui/controls/DelayedCall.h"

DelayedCall::~DelayedCall()
{
    stopTimer();
}

void DelayedCall::start (int milliseconds, std::function<void()> function)
{
    pending = std::move (function);
    startTimer (juce::jmax (1, milliseconds));
}

void DelayedCall::cancel()
{
    stopTimer();
    pending = nullptr;
}

void DelayedCall::timerCallback()
{
    stopTimer();

    // Moved out first: the call may start this one again.
    auto function = std::move (pending);
    pending = nullptr;

    if (function)
        function();
}
