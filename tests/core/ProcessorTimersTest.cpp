#include "core/KWCorvelAudioProcessor.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

TEST (ProcessorTimers, UndoFlagsFollowTheHistoryOncePerSecond)
{
    KWCorvelAudioProcessor processor;
    processor.undoManager.beginNewTransaction();
    processor.filtermain.setProperty ("A1_a2", 0.5, &processor.undoManager);

    EXPECT_TRUE (MessagePump::runUntil ([&] { return static_cast<bool> (processor.canUndo.getValue()); }, 1500));
}
