#pragma once

#include "gui/controls/KwModeSelectorBase.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

/** What a mode selector shows, and its delayed follow driven without waiting for the timer. */
namespace ModeSelectorProbe
{
/** The one button that is on, -1 for none, -2 for more than one. */
inline int shownIndex (KwModeSelectorBase& selector)
{
    int on = -1;
    for (int i = 0; i < selector.getNumPositions(); ++i)
        if (selector.getButton (i).getToggleState())
            on = (on == -1 ? i : -2);
    return on;
}

/** Whether the value change has started the follow timer. The selector hears of its value on a
    message: it is told now, without the message loop, so the timer cannot have fired however slow
    the machine. Only a change still on its way to the value (a click's message) is waited for. */
inline bool followStarted (KwModeSelectorBase& selector)
{
    MessagePump::notifyNow ({ selector.getValueSlider().getValueObject() });
    const auto started = [&selector] { return selector.isTimerRunning (KwModeSelectorBase::followTimer); };
    return started() || MessagePump::runUntil (started, 2000);
}

/** Once the value change has started the follow timer, checks its delay, then runs it once;
    false when it never started. */
inline bool follow (KwModeSelectorBase& selector, int expectedMilliseconds)
{
    if (! followStarted (selector))
        return false;
    EXPECT_EQ (selector.getTimerInterval (KwModeSelectorBase::followTimer), expectedMilliseconds);
    selector.timerCallback (KwModeSelectorBase::followTimer);
    EXPECT_FALSE (selector.isTimerRunning (KwModeSelectorBase::followTimer));
    return true;
}
} // namespace ModeSelectorProbe
