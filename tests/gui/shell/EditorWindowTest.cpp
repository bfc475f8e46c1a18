/*
 * Exercises the plugin editor's window against a processor: how its size becomes a scale, which
 * sizes are kept for the next editor, and how commands, undo and hovering reach shared state. Most
 * tests open an editor on the fixture's processor, act on the editor and read the outcome from the
 * processor's fields, values and tree. windowScale and windowSize carry data from one editor to
 * the next, so some tests close the editor by leaving a scope before they look. The opening size
 * is checked apart, as a plain function of a stored scale and a display area.
 */
#include "tests/support/EditorProbe.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>
#include <optional>

namespace
{
// GoogleTest builds a new fixture for each test, so no scale, tree change or undo step leaks from
// one test into another. An editor from openEditor() works on this processor and has to be closed
// before it goes; holding the editor in a local of the test body ensures that.
class EditorWindowTest : public testing::Test
{
protected:
    std::unique_ptr<EditorProbe> openEditor() { return std::make_unique<EditorProbe> (processor); }

    KWCorvelAudioProcessor processor;
};

// The scales come from divisions such as 525 / 955 held as floats, so the six coefficients are
// compared one by one within a tolerance instead of exactly.
bool sameTransform (const juce::AffineTransform& a, const juce::AffineTransform& b)
{
    const float tolerance = 1.0e-6f;
    return std::abs (a.mat00 - b.mat00) < tolerance && std::abs (a.mat01 - b.mat01) < tolerance
        && std::abs (a.mat02 - b.mat02) < tolerance && std::abs (a.mat10 - b.mat10) < tolerance
        && std::abs (a.mat11 - b.mat11) < tolerance && std::abs (a.mat12 - b.mat12) < tolerance;
}
} // namespace

TEST_F (EditorWindowTest, FactoryBuildsTheEditorWithTheProcessorsObjects)
{
    std::unique_ptr<juce::AudioProcessorEditor> created (processor.createEditor());
    // The factory returns the base type, so the cast proves which class was built. `created` keeps
    // the ownership; `editor` only points to the same object.
    auto* editor = dynamic_cast<KWCorvelAudioProcessorEditor*> (created.get());
    ASSERT_NE (editor, nullptr);

    EXPECT_EQ (editor->getScopeFifo(), &processor.scopeFifo);
    EXPECT_EQ (editor->getAudioProcessor(), &processor);
    EXPECT_EQ (editor->getWidth(), 955);
    EXPECT_EQ (editor->getHeight(), 576);
    EXPECT_NE (editor->getMainPanel(), nullptr);

    // The four shared values refer to the processor's, in its order.
    processor.modPolarityChangedValue = 1;
    processor.highlightedSourceValue = 17;
    processor.modRackLayoutChangedValue = 1;
    processor.highlightedLaneValue = 3;
    // The processor's side is written and the editor's side read straight away: values that refer
    // to one source share its content, so no message has to be delivered first.
    EXPECT_EQ (static_cast<int> (editor->modDataChanged.getValue()), 1);
    EXPECT_EQ (static_cast<int> (editor->highlightedSource.getValue()), 17);
    EXPECT_EQ (static_cast<int> (editor->rackUnitListChanged.getValue()), 1);
    EXPECT_EQ (static_cast<int> (editor->highlightedLane.getValue()), 3);

    ASSERT_EQ (editor->laneDragNames.size(), 16);
    EXPECT_EQ (editor->laneDragNames[0], "tsq1");
    EXPECT_EQ (editor->laneDragNames[15], "tsq16");
}

TEST_F (EditorWindowTest, ResizeLimitsAndFixedAspectRatio)
{
    auto editor = openEditor();
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);

    EXPECT_EQ (constrainer->getMinimumWidth(), 525);
    EXPECT_EQ (constrainer->getMinimumHeight(), 316);
    EXPECT_EQ (constrainer->getMaximumWidth(), 3820);
    EXPECT_EQ (constrainer->getMaximumHeight(), 2304);
    // The ratio is a float widened to double, which differs from the double literal 1.6579862 by
    // more than EXPECT_DOUBLE_EQ allows, so the expected value needs the same cast.
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), static_cast<double> (1.6579862f));
    EXPECT_TRUE (editor->isResizable());
}

TEST_F (EditorWindowTest, ScaleFollowsTheWidthAndThePanelStaysAtBaseSize)
{
    auto editor = openEditor();
    auto* panel = editor->getMainPanel();

    struct Case
    {
        int width, height;
        float scale;
    };

    // The scale is the width over the base width of 955: 1910 / 955 = 2 and 3820 / 955 = 4. The
    // base size comes last because JUCE does not call resized() for an unchanged size, and the
    // editor may already open at 955 x 576.
    const Case cases[] = {
        { 1910, 1152, 2.0f },
        { 525, 316, 525.0f / 955.0f },
        { 3820, 2304, 4.0f },
        { 30, 18, 50.0f / 955.0f }, // the scale never follows a width below 50
        { 955, 576, 1.0f },
    };

    for (const auto& c : cases)
    {
        // setSize() does not pass through the constrainer, which is how 30 x 18 gets in below the
        // 525 x 316 minimum.
        editor->setSize (c.width, c.height);

        EXPECT_FLOAT_EQ (processor.windowScale, c.scale) << c.width;
        EXPECT_EQ (processor.windowSize.width, c.width) << c.width;
        EXPECT_EQ (processor.windowSize.height, c.height) << c.width;
        // The panel is always laid out at 955 x 576 and only its transform grows or shrinks, so
        // child positions never depend on the window size.
        EXPECT_EQ (panel->getBounds(), juce::Rectangle<int> (0, 0, 955, 576)) << c.width;
        EXPECT_TRUE (sameTransform (panel->getTransform(), juce::AffineTransform::scale (c.scale))) << c.width;
    }

    // A zero size changes and stores nothing.
    editor->setSize (1910, 1152);
    // The window is first taken to scale 2, so a kept value can be told from a fall back to 1.
    editor->setSize (0, 0);
    EXPECT_FLOAT_EQ (processor.windowScale, 2.0f);
    EXPECT_TRUE (sameTransform (panel->getTransform(), juce::AffineTransform::scale (2.0f)));
}

// The inner scope destroys the first editor, so the checks after it see what is left in the
// processor once the window has closed.
TEST_F (EditorWindowTest, ClosingStoresScaleAndSizeForTheNextEditor)
{
    {
        auto editor = openEditor();
        editor->setSize (1432, 864);
    }

    EXPECT_FLOAT_EQ (processor.windowScale, 1432.0f / 955.0f);
    EXPECT_EQ (processor.windowSize.width, 1432);
    EXPECT_EQ (processor.windowSize.height, 864);

    auto next = openEditor();
    // 576 x 1.4994764 = 863.698, truncated.
    EXPECT_EQ (next->getWidth(), 1432);
    // The stored height is 864, yet the next editor is 863 high: the opening size is worked out
    // from the scale, not copied from windowSize.
    EXPECT_EQ (next->getHeight(), 863);
}

TEST_F (EditorWindowTest, StoredScaleBelowTheMinimumOpensAtTheMinimumSize)
{
    // 0.1 would give a window about 95 pixels wide, far below the 525 minimum, so the opening size
    // has to be raised.
    processor.windowScale = 0.1f;
    {
        auto editor = openEditor();

        EXPECT_GE (editor->getWidth(), 525);
        EXPECT_GE (editor->getHeight(), 316);
        EXPECT_LE (editor->getWidth(), 526);
        // Opening is not the user's resize.
        EXPECT_FLOAT_EQ (processor.windowScale, 0.1f);
    }

    // Closed at the size the stored scale gives, that size is stored, all three numbers alike.
    EXPECT_FLOAT_EQ (processor.windowScale, 525.0f / 955.0f);
    EXPECT_EQ (processor.windowSize.width, 525);
    EXPECT_EQ (processor.windowSize.height, 316);
}

// Only a size that differs from the asked one by more than two pixels counts as a new size. Both
// the stored size and the stored scale have to follow that rule together.
TEST_F (EditorWindowTest, AHostsAnswerWithinTwoPixelsOfTheAskedSizeIsNotStored)
{
    struct Case
    {
        const char* what;
        int width, height;
        bool stored;
    };

    // The user asks for 150 % (1432 x 864); the host answers with a size of its own.
    const Case cases[] = {
        { "the size asked for", 1432, 864, false },
        { "a pixel more each way", 1433, 865, false },
        { "two pixels fewer each way", 1430, 862, false },
        { "two fewer wide, the height following the aspect", 1430, 863, false },
        { "three pixels fewer each way", 1429, 861, true },
        { "a host frame's resize", 1200, 724, true },
    };

    for (const auto& c : cases)
    {
        // Declared outside the editor's scope so that it can still be compared after the editor
        // has closed.
        PluginSettingState::WindowSize before;
        {
            auto editor = openEditor();
            // The Resize ids start at 100000019 for 50% and go up by one for each 10%, so
            // 100000029 is 150%: 955 x 1.5 = 1432.5, cut to 1432, and 576 x 1.5 = 864.
            editor->menuItemChosen (100000029);
            ASSERT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (1432, 864)) << c.what;
            // The scale is the exact 1.5 that was asked for, not 1432 / 955 = 1.4995. Recomputing
            // it from the width would lose the half pixel and let the size drift.
            ASSERT_FLOAT_EQ (processor.windowScale, 1.5f) << c.what;
            before = processor.windowSize;

            editor->setSize (c.width, c.height);
            if (c.stored)
            {
                EXPECT_EQ (processor.windowSize.width, c.width) << c.what;
                EXPECT_EQ (processor.windowSize.height, c.height) << c.what;
                // A stored answer does take its scale from the width: 1429 / 955 is about 1.496
                // and 1200 / 955 about 1.257.
                EXPECT_FLOAT_EQ (processor.windowScale, static_cast<float> (c.width) / 955.0f) << c.what;
            }
            else
            {
                EXPECT_EQ (processor.windowSize.width, 1432) << c.what;
                EXPECT_EQ (processor.windowSize.height, 864) << c.what;
                EXPECT_FLOAT_EQ (processor.windowScale, 1.5f) << c.what;
            }
        }

        // Closing at the host's rounding keeps the user's size as it was.
        if (! c.stored && (c.width != 1432 || c.height != 864))
        {
            // Reached by the three cases that are off by one or two pixels. Closing also stores a
            // size, so without the tolerance there the host's rounding would replace the user's
            // choice at this point.
            EXPECT_EQ (processor.windowSize.width, before.width) << c.what;
            EXPECT_EQ (processor.windowSize.height, before.height) << c.what;
            EXPECT_FLOAT_EQ (processor.windowScale, 1.5f) << c.what;
        }
    }
}

// openingSize() is called without an editor and gets the display's area as an argument, so screens
// of any size can be tried on any machine.
TEST (EditorOpeningSize, TheStoredScaleWithinTheDisplaysUserAreaKeepingTheAspect)
{
    struct Case
    {
        const char* what;
        float storedScale;
        std::optional<juce::Rectangle<int>> userArea;
        int width, height;
    };

    // A window that is too large takes the side with less room and derives the other: 1920 / 1.658
    // = 1158, or 1080 x 1.658 = 1791. On 1024 x 768 a width of 1024 wants a height of 617.6;
    // rounded to 618 that would want 1024.6 across, while 1023 gives 617.0 and holds from both
    // sides.
    const Case cases[] = {
        { "fits", 1.0f, juce::Rectangle<int> (0, 0, 1920, 1200), 955, 576 },
        { "fits, larger", 2.0f, juce::Rectangle<int> (0, 0, 1920, 1200), 1910, 1152 },
        { "fits exactly", 1.0f, juce::Rectangle<int> (0, 0, 955, 576), 955, 576 },
        { "too large: the area's width", 4.0f, juce::Rectangle<int> (0, 0, 1920, 1200), 1920, 1158 },
        { "too large on a 1600 x 1200 screen", 4.0f, juce::Rectangle<int> (0, 0, 1600, 1200), 1600, 965 },
        { "too large: the area's height", 4.0f, juce::Rectangle<int> (0, 0, 2560, 1080), 1791, 1080 },
        { "too large on a 1024 x 768 screen: a pixel less, which every check gives back", 4.0f, juce::Rectangle<int> (0, 0, 1024, 768), 1023, 617 },
        { "a pixel too wide", 1.0f, juce::Rectangle<int> (0, 0, 954, 576), 953, 575 },
        { "a pixel too high", 1.0f, juce::Rectangle<int> (0, 0, 955, 575), 953, 575 },
        { "a display away from the origin: only its size counts", 4.0f, juce::Rectangle<int> (1920, 40, 1600, 1160), 1600, 965 },
        { "an area below the minimum: the minimum holds", 4.0f, juce::Rectangle<int> (0, 0, 400, 300), 525, 316 },
        { "below the minimum scale", 0.1f, juce::Rectangle<int> (0, 0, 1920, 1200), 525, 316 },
        { "no display: the stored scale", 4.0f, std::nullopt, 3820, 2304 },
        { "no display: the largest size at most", 8.0f, std::nullopt, 3820, 2304 },
        { "no display, a fraction", 1.5f, std::nullopt, 1432, 864 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (KWCorvelAudioProcessorEditor::openingSize (c.storedScale, c.userArea), juce::Rectangle<int> (c.width, c.height))
            << c.what;
}

TEST_F (EditorWindowTest, ResetWindowSizeGoesBackToTheBaseSize)
{
    auto editor = openEditor();
    // The position away from the origin shows that the reset changes the size alone and leaves the
    // window where it is.
    editor->setBounds (40, 30, 1910, 1152);
    editor->resetWindowSize();
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (40, 30, 955, 576));
    EXPECT_FLOAT_EQ (processor.windowScale, 1.0f);
}

TEST_F (EditorWindowTest, SharedLookIsTheDefaultWhileEditorsAreOpen)
{
    auto* before = &juce::LookAndFeel::getDefaultLookAndFeel();
    // A weak reference does not keep the look alive and turns null when it is deleted, which lets
    // the end of the test see that nobody holds it any more.
    juce::WeakReference<juce::LookAndFeel> sharedLook;

    {
        auto first = openEditor();
        auto* look = dynamic_cast<KwCLAF_Base*> (&juce::LookAndFeel::getDefaultLookAndFeel());
        ASSERT_NE (look, nullptr);
        sharedLook = look;

        EXPECT_EQ (look->findColour (juce::PopupMenu::backgroundColourId).getARGB(), 0xffffffffu);
        EXPECT_EQ (look->findColour (juce::PopupMenu::textColourId).getARGB(), 0xffc5c5c5u);
        EXPECT_EQ (look->findColour (juce::PopupMenu::highlightedTextColourId).getARGB(), 0xff101010u);
        EXPECT_EQ (look->findColour (juce::PopupMenu::highlightedBackgroundColourId).getARGB(), 0xffa5a5a5u);

        // Any font named after a face resolves to the embedded face, the default name too.
        EXPECT_EQ (juce::Font ("Numb2", 12.0f, juce::Font::plain).getTypefacePtr(),
                   KwCLAF_Base::getEmbeddedTypeface ("Numb2"));
        EXPECT_EQ (juce::Font (12.0f).getTypefacePtr(), KwCLAF_Base::getEmbeddedTypeface ("Medium"));

        {
            // The second editor has to join the look already in use. A look of its own would
            // replace the default and pull it away from the first editor.
            auto second = openEditor();
            EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), look);
        }

        // Closing one of two editors leaves the other's look in place.
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), look);
    }

    // The last editor puts the previous default back and its look is gone.
    EXPECT_EQ (sharedLook.get(), nullptr);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), before);
    // With the previous default back, the same font name no longer leads to the embedded face, so
    // the mapping lasts only as long as the shared look.
    EXPECT_NE (juce::Font ("Numb2", 12.0f, juce::Font::plain).getTypefacePtr(),
               KwCLAF_Base::getEmbeddedTypeface ("Numb2"));
}

TEST_F (EditorWindowTest, CommandThousandRebuildsTheRackOtherCommandsDoNothing)
{
    auto editor = openEditor();

    editor->postCommandMessage (2000);
    editor->postCommandMessage (1001);
    // Posted commands arrive asynchronously. Without this delivery the count would be zero
    // whatever the editor does with 2000 and 1001.
    MessagePump::deliverPending();
    EXPECT_EQ (editor->rebuilds, 0);

    editor->postCommandMessage (1000);
    MessagePump::deliverPending();
    EXPECT_EQ (editor->rebuilds, 1);
    EXPECT_EQ (editor->refreshes, 0);
}

// Undo and redo act on the tree at once, while the refresh is put off by a timer, so several steps
// in quick succession cost one refresh.
TEST_F (EditorWindowTest, UndoAndRedoGoThroughTheSharedHistoryAndRefreshOnce)
{
    auto editor = openEditor();

    // Nothing to undo: nothing changes, the refresh still comes once, 20 ms later (the timer
    // is run by hand: a slow machine may take any time to reach it).
    constexpr int refreshTimer = 2;
    editor->undoRedo (false);
    EXPECT_EQ (editor->refreshes, 0);
    ASSERT_TRUE (editor->isTimerRunning (refreshTimer));
    EXPECT_EQ (editor->getTimerInterval (refreshTimer), 20);
    editor->timerCallback (refreshTimer);
    EXPECT_EQ (editor->refreshes, 1);
    EXPECT_FALSE (editor->isTimerRunning (refreshTimer));

    // A transaction of its own makes the undo below revert just this property change.
    processor.undoManager.beginNewTransaction();
    processor.maintree.setProperty ("lock", 1.0, &processor.undoManager);

    editor->undoRedo (false);
    EXPECT_DOUBLE_EQ (static_cast<double> (processor.maintree["lock"]), 0.0);
    EXPECT_EQ (static_cast<int> (processor.canRedo.getValue()), 1);

    editor->undoRedo (true);
    EXPECT_DOUBLE_EQ (static_cast<double> (processor.maintree["lock"]), 1.0);
    EXPECT_EQ (static_cast<int> (processor.canUndo.getValue()), 1);

    // Two more calls have been made and the count is still 1: the refresh waits for the timer, and
    // one callback then serves both calls.
    EXPECT_EQ (editor->refreshes, 1);
    ASSERT_TRUE (editor->isTimerRunning (refreshTimer));
    editor->timerCallback (refreshTimer);
    EXPECT_EQ (editor->refreshes, 2); // the second request restarted the timer
    EXPECT_FALSE (editor->isTimerRunning (refreshTimer));
}

TEST_F (EditorWindowTest, HoveredSourceAndLanePublishTheirPositions)
{
    auto editor = openEditor();

    struct Case
    {
        bool lane;
        const char* name;
        bool entered;
        int expected;
    };

    // Expected values are positions counted from zero, with -1 for leaving or for an unknown name.
    // All cases share one editor, so the order matters: "lfo1" follows MATH4's 55 and shows that a
    // name in the wrong case clears the value instead of leaving the old one.
    const Case cases[] = {
        { false, "LFO1", true, 0 }, // the very first entry is published too
        { false, "LFO1", false, -1 },
        { false, "XY3", true, 18 },
        { false, "MATH4", true, 55 },
        { false, "lfo1", true, -1 },
        { false, "tsq1", true, -1 },
        { false, "MATH4", false, -1 },
        { true, "tsq1", true, 0 },
        { true, "tsq16", true, 15 },
        { true, "tsq17", true, -1 },
        { true, "tsq16", false, -1 },
    };

    for (const auto& c : cases)
    {
        if (c.lane)
            editor->setHoveredLane (c.name, c.entered);
        else
            editor->setHoveredModSource (c.name, c.entered);

        // The result is read from the processor, not the editor, to prove that it reaches the
        // shared value. Sources and lanes are published separately.
        const auto& published = c.lane ? processor.highlightedLaneValue : processor.highlightedSourceValue;
        EXPECT_EQ (static_cast<int> (published.getValue()), c.expected) << c.name << " " << c.entered;
    }
}
