/*
 * Drives the processor's timed work by hand: a test changes a tree or loads a preset, reads which
 * timers run and at what interval, then calls timerCallback with a timer id instead of waiting for
 * the clock. Results are read from the processor's public members, through juce::Value listeners,
 * or from an editor probe that counts rebuilds. Values and commands arrive as messages, so the
 * tests pump the message loop until the first one lands and then a little longer, to notice a
 * second. Copying a trigger pattern is checked here as well, without timers.
 */
#include "core/KWCorvelAudioProcessor.h"
#include "tests/support/EditorProbe.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

class ProcessorTimers : public testing::Test
{
protected:
    KWCorvelAudioProcessor processor;
};

TEST_F (ProcessorTimers, UndoFlagsFollowTheHistoryOncePerSecond)
{
    // A change made through the undo manager is recorded only if the value differs, so 0.5 must
    // not be what the tree already holds.
    processor.undoManager.beginNewTransaction();
    processor.filtermain.setProperty ("A1_a2", 0.5, &processor.undoManager);
    EXPECT_EQ (processor.getTimerInterval (7), 1000);
    processor.timerCallback (7);
    EXPECT_TRUE (static_cast<bool> (processor.canUndo.getValue()));
}

TEST_F (ProcessorTimers, RackChangesReachTheUnitListAndTheEditorValues)
{
    int polarityToggles = 0, layoutToggles = 0;
    struct Counter : juce::Value::Listener
    {
        explicit Counter (int& c) : count (c) {}
        void valueChanged (juce::Value&) override { ++count; }
        int& count;
    } polarityCounter (polarityToggles), layoutCounter (layoutToggles);
    // juce::Value tells its listeners asynchronously, so the counters stay at zero until the
    // message loop runs.
    processor.modPolarityChangedValue.addListener (&polarityCounter);
    processor.modRackLayoutChangedValue.addListener (&layoutCounter);

    // The polls start when the first second is over.
    processor.modmain.setProperty ("M_Z0_b0", "MOD:10 170 410", nullptr);
    EXPECT_TRUE (processor.isTimerRunning (1));
    EXPECT_FALSE (processor.isTimerRunning (2));
    EXPECT_TRUE (processor.modUnitList.empty());

    // Timer 1 works as a one-shot: its callback stops it and starts the 100 ms polls 0 and 2.
    processor.timerCallback (1);
    EXPECT_FALSE (processor.isTimerRunning (1));
    EXPECT_EQ (processor.getTimerInterval (0), 100);
    EXPECT_EQ (processor.getTimerInterval (2), 100);

    processor.timerCallback (2);
    // Each number in the chain text is the list entry plus one, times ten: 170 / 10 - 1 = 16 and
    // 410 / 10 - 1 = 40.
    EXPECT_EQ (processor.modUnitList, (std::vector<int> { 0, 16, 40 }));
    processor.timerCallback (2); // nothing new: no second toggle
    EXPECT_TRUE (MessagePump::runUntil ([&] { return polarityToggles >= 1 && layoutToggles >= 1; }, 1000));
    MessagePump::run (20);
    EXPECT_EQ (layoutToggles, 1);

    // Source channels: an XY pad answers for both of its channels, a macro for its shown controls.
    processor.modmain.setProperty ("M_H0_y0", 1.0, nullptr); // two controls shown
    const std::pair<int, bool> cases[] { { 0, true }, { 1, false }, { 16, true }, { 17, true }, { 18, false },
                                         { 40, true }, { 41, true }, { 42, false }, { 44, false }, { 55, false } };
    for (const auto& [channel, expected] : cases)
        EXPECT_EQ (processor.hasUnitForSource (channel), expected) << channel;

    // The property holds the number of shown controls less one: 1.0 shows channels 40 and 41, 2.0
    // adds 42. No timer callback is needed for the answer to change.
    processor.modmain.setProperty ("M_H0_y0", 2.0, nullptr);
    EXPECT_TRUE (processor.hasUnitForSource (42));

    // The counters die with this function, before the fixture's processor, and the values keep
    // plain pointers to them.
    processor.modPolarityChangedValue.removeListener (&polarityCounter);
    processor.modRackLayoutChangedValue.removeListener (&layoutCounter);
}

TEST_F (ProcessorTimers, PatternCopy)
{
    auto grid = [this] (int pattern) { return processor.trigseq.getChildWithName ("gridptrn" + juce::String (pattern)); };
    auto probabilities = processor.trigseq.getChildWithName ("probptrn");

    juce::ValueTree source ("gridptrn1");
    source.setProperty ("a", 1, nullptr);
    processor.trigseq.appendChild (source, nullptr);
    juce::ValueTree sourceRow ("ptrn1");
    sourceRow.setProperty ("prob3", 0.25, nullptr);
    probabilities.appendChild (sourceRow, nullptr);
    juce::ValueTree oldDestination ("gridptrn2");
    oldDestination.setProperty ("b", 2, nullptr);
    processor.trigseq.appendChild (oldDestination, nullptr);

    // The arguments count from 0 and the tree names from 1, so this copies gridptrn1 onto
    // gridptrn2 and ptrn1 onto ptrn2.
    processor.copyTrigPattern (0, 1);
    EXPECT_EQ (grid (2)["a"], juce::var (1));
    EXPECT_FALSE (grid (2).hasProperty ("b"));
    auto row = probabilities.getChildWithName ("ptrn2");
    ASSERT_TRUE (row.isValid());
    EXPECT_EQ (static_cast<double> (row["prob3"]), 0.25);
    // The source row has no prob16, so the copy fills it in with 1.0.
    EXPECT_EQ (static_cast<double> (row["prob16"]), 1.0);

    // From a pattern without a grid or probabilities: the destination grid goes, probabilities reset.
    row.setProperty ("prob5", 0.5, nullptr);
    // The row handle taken earlier must still see the reset, so the copy has to write into the
    // existing row and not swap in a new one.
    processor.copyTrigPattern (7, 1);
    EXPECT_FALSE (grid (2).isValid());
    EXPECT_EQ (static_cast<double> (row["prob5"]), 1.0);
    EXPECT_EQ (static_cast<double> (row["prob3"]), 1.0);

    // Onto itself: unchanged.
    processor.copyTrigPattern (0, 0);
    EXPECT_EQ (grid (1)["a"], juce::var (1));
    EXPECT_EQ (static_cast<double> (sourceRow["prob3"]), 0.25);
}

namespace
{
// A processor whose editor counts the rack rebuilds that command 1000 asks for.
struct ProbedProcessor : KWCorvelAudioProcessor
{
    juce::AudioProcessorEditor* createEditor() override { return new EditorProbe (*this); }
};
} // namespace

TEST (ProcessorEditorNotification, OneCommandReachesTheOpenEditorATenthOfASecondAfterABurstOfLoads)
{
    ProbedProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    auto* probe = dynamic_cast<EditorProbe*> (editor.get());
    ASSERT_NE (probe, nullptr);

    // Every load (re)starts the 100 ms wait; only its end posts the command.
    auto preset = processor.createPresetText ({});
    processor.applyStateXml (&preset, {});
    processor.applyStateXml (&preset, {});
    EXPECT_TRUE (processor.isTimerRunning (4));
    EXPECT_EQ (processor.getTimerInterval (4), 100);
    EXPECT_EQ (probe->rebuilds, 0);

    processor.timerCallback (4);
    EXPECT_FALSE (processor.isTimerRunning (4));
    ASSERT_TRUE (MessagePump::runUntil ([&] { return probe->rebuilds > 0; }, 1000));
    MessagePump::run (20);
    EXPECT_EQ (probe->rebuilds, 1);

    // Without an editor the timer stops itself and posts nothing.
    processor.editorBeingDeleted (editor.get());
    editor.reset();
    processor.applyStateXml (&preset, {});
    processor.timerCallback (4);
    EXPECT_FALSE (processor.isTimerRunning (4));
}
