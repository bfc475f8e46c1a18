/*
 * Checks how StateBinder ties sliders, toggles and labels to properties of a ValueTree. Binding
 * either adopts the stored value or writes the default without an undo step; later edits of the
 * control go through the undo manager. Tests that undo an edit open a new transaction first, so
 * that one undo takes back just that edit. Changes made directly in the tree are given a short
 * message-loop run to reach the control.
 */
#include "gui/controls/StateBinder.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseEvents.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class StateBinderTest : public testing::Test
{
protected:
    StateBinderTest() { binder.undoManager = &undoManager; }

    // Declared before the binder, which keeps a pointer to it, and so destroyed after it.
    juce::UndoManager undoManager;
    StateBinder binder;
    juce::ValueTree tree { "unit" };
};
} // namespace

TEST_F (StateBinderTest, MissingSliderPropertyIsCreatedWithoutAnUndoStep)
{
    juce::Slider slider;
    binder.bindSlider (tree, "M_A0_b0", 0.25f, { 0.0, 1.0 }, &slider);

    ASSERT_TRUE (tree.hasProperty ("M_A0_b0"));
    // The default is passed as a float but must be stored as a double. 0.25 is exact in both, so
    // no widening error enters the comparison.
    EXPECT_TRUE (tree["M_A0_b0"].isDouble());
    EXPECT_DOUBLE_EQ (static_cast<double> (tree["M_A0_b0"]), 0.25);
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.25);
    EXPECT_FALSE (undoManager.canUndo());

    // Undo after the bind has nothing to take back: the default stays.
    undoManager.undo();
    // Had the default been written through the undo manager, this undo would have removed the
    // property from under the bound slider.
    EXPECT_TRUE (tree.hasProperty ("M_A0_b0"));
}

TEST_F (StateBinderTest, SliderEditsAreUndoableAndTheTreeMovesTheSlider)
{
    juce::Slider slider;
    binder.bindSlider (tree, "M_A0_b0", 0.5f, { 0.0, 10.0 }, &slider);

    undoManager.beginNewTransaction();
    slider.setValue (7.0, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (static_cast<double> (tree["M_A0_b0"]), 7.0);
    ASSERT_TRUE (undoManager.canUndo());

    undoManager.undo();
    EXPECT_DOUBLE_EQ (static_cast<double> (tree["M_A0_b0"]), 0.5);
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.5);

    // A change made elsewhere (a load) reaches the slider on the next message-loop pass.
    tree.setProperty ("M_A0_b0", 3.0, nullptr);
    MessagePump::run (20);
    EXPECT_DOUBLE_EQ (slider.getValue(), 3.0);
}

TEST_F (StateBinderTest, StoredSliderValueWinsAndAltClickReturnsToTheDefaultThroughUndo)
{
    tree.setProperty ("M_A0_b0", 0.7, nullptr);

    juce::Slider slider;
    // Gives the slider an area that contains the click position (5, 5) used below.
    slider.setBounds (0, 0, 100, 20);
    binder.bindSlider (tree, "M_A0_b0", 0.5f, { 0.0, 1.0 }, &slider);

    EXPECT_DOUBLE_EQ (slider.getValue(), 0.7);
    EXPECT_DOUBLE_EQ (static_cast<double> (tree["M_A0_b0"]), 0.7);
    EXPECT_TRUE (slider.isDoubleClickReturnEnabled());
    EXPECT_DOUBLE_EQ (slider.getDoubleClickReturnValue(), 0.5);

    undoManager.beginNewTransaction();
    // Alt-click is the single-click form of JUCE's double-click return, so both gestures share the
    // default of 0.5 given to the bind.
    slider.mouseDown (makeLeftClick (slider, { 5.0f, 5.0f }, juce::ModifierKeys::altModifier));
    slider.mouseUp (makeLeftClick (slider, { 5.0f, 5.0f }, juce::ModifierKeys::altModifier));
    EXPECT_DOUBLE_EQ (static_cast<double> (tree["M_A0_b0"]), 0.5);

    undoManager.undo();
    EXPECT_DOUBLE_EQ (static_cast<double> (tree["M_A0_b0"]), 0.7);
    // Lets the slider hear of the restored 0.7 first. If it still held 0.5 as its last value, the
    // double-click back to 0.5 could count as no change and write nothing.
    MessagePump::run (20);

    undoManager.beginNewTransaction();
    slider.mouseDoubleClick (makeLeftClick (slider, { 5.0f, 5.0f }, {}, 2));
    EXPECT_DOUBLE_EQ (static_cast<double> (tree["M_A0_b0"]), 0.5);
    EXPECT_TRUE (undoManager.canUndo());
}

TEST_F (StateBinderTest, RangeIsSetBeforeTheValueSoNothingIsClamped)
{
    tree.setProperty ("F_A0_c0", 150.0, nullptr);

    juce::Slider slider; // default range 0..10 would clamp 150
    binder.bindSlider (tree, "F_A0_c0", 20.0f, { 20.0, 20000.0 }, &slider);

    EXPECT_DOUBLE_EQ (slider.getMinimum(), 20.0);
    EXPECT_DOUBLE_EQ (slider.getMaximum(), 20000.0);
    // The tree is checked as well as the slider, because a clamped value could be written back
    // through the binding and overwrite the stored 150.
    EXPECT_DOUBLE_EQ (static_cast<double> (tree["F_A0_c0"]), 150.0);
    EXPECT_DOUBLE_EQ (slider.getValue(), 150.0);
}

TEST_F (StateBinderTest, ToggleDefaultsOnAndClicksGoThroughUndo)
{
    juce::ToggleButton toggle;
    binder.bindToggle (tree, "M_A0_a0", true, &toggle);

    EXPECT_TRUE (toggle.getToggleState());
    // The type matters as well as the value: the toggle's default is stored as a bool, not as a
    // number.
    EXPECT_TRUE (tree["M_A0_a0"].isBool());
    EXPECT_TRUE (static_cast<bool> (tree["M_A0_a0"]));
    EXPECT_FALSE (undoManager.canUndo());

    undoManager.beginNewTransaction();
    toggle.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (static_cast<bool> (tree["M_A0_a0"]));

    undoManager.undo();
    EXPECT_TRUE (static_cast<bool> (tree["M_A0_a0"]));
    EXPECT_TRUE (toggle.getToggleState());
}

TEST_F (StateBinderTest, LabelKeepsAStoredNameAndTakesTheDefaultOtherwise)
{
    tree.setProperty ("M_I0_n0", "Cutoff sweep", nullptr);

    // One label per case: M_I0_n0 is already in the tree, M_I1_n0 is not, and both are offered the
    // same default.
    juce::Label stored, fresh;
    binder.bindText (tree, "M_I0_n0", "Macro", &stored);
    binder.bindText (tree, "M_I1_n0", "Macro", &fresh);

    EXPECT_EQ (stored.getText(), "Cutoff sweep");
    EXPECT_EQ (fresh.getText(), "Macro");
    EXPECT_EQ (tree["M_I1_n0"].toString(), "Macro");
    EXPECT_FALSE (undoManager.canUndo());

    undoManager.beginNewTransaction();
    fresh.setText ("Wobble", juce::sendNotificationSync);
    EXPECT_EQ (tree["M_I1_n0"].toString(), "Wobble");
    undoManager.undo();
    EXPECT_EQ (tree["M_I1_n0"].toString(), "Macro");
}

TEST_F (StateBinderTest, MissingTestLooksAtTheTreeItselfNotItsChildren)
{
    juce::ValueTree child ("svf");
    child.setProperty ("A1_a0", 0.9, nullptr);
    tree.appendChild (child, nullptr);

    juce::Slider slider;
    binder.bindSlider (tree, "A1_a0", 0.1f, { 0.0, 1.0 }, &slider);

    // 0.1f widened to double is about 0.100000001, not 0.1, so the expected value has to take the
    // same way through float. The child's 0.9 under the same key must be neither adopted nor
    // overwritten.
    EXPECT_DOUBLE_EQ (static_cast<double> (tree["A1_a0"]), static_cast<double> (0.1f));
    EXPECT_DOUBLE_EQ (static_cast<double> (child["A1_a0"]), 0.9);
}
