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

/** Waits until the posted value change has started the follow timer, checks its delay, then
    runs it once; false when it never started. */
inline bool follow (KwModeSelectorBase& selector, int expectedMilliseconds)
{
    if (! MessagePump::runUntil ([&] { return selector.isTimerRunning (KwModeSelectorBase::followTimer); }, 2000))
        return false;
    EXPECT_EQ (selector.getTimerInterval (KwModeSelectorBase::followTimer), expectedMilliseconds);
    selector.timerCallback (KwModeSelectorBase::followTimer);
    EXPECT_FALSE (selector.isTimerRunning (KwModeSelectorBase::followTimer));
    return true;
}
} // namespace ModeSelectorProbe
