// A modulator handle dragged with the real mouse in the editor's window onto a knob's slot.

#include "gui/controls/KwModulatableKnob.h"
#include "gui/controls/DdItem.h"
#include "tests/support/OnScreenEditor.h"

namespace
{
class HandleOnScreen : public OnScreenEditor
{
protected:
    void SetUp() override
    {
        OnScreenEditor::SetUp();
        auto& section = editor->getMainPanel()->filterSection;
        section.addAndMakeVisible (knob);
        knob.setBounds (10, 10, 100, 60);
        knob.bindToState (processor.filtermain, &stateBinder, "A0_c", 0.5f, { 0.0, 1.0 });
        section.addAndMakeVisible (handle);
        handle.setBounds (140, 10, 20, 20);

        container = dynamic_cast<juce::DragAndDropContainer*> (editor);
        ASSERT_NE (container, nullptr);
    }

    void TearDown() override
    {
        handle.getParentComponent()->removeChildComponent (&handle);
        knob.getParentComponent()->removeChildComponent (&knob);
        OnScreenEditor::TearDown();
    }

    /** Presses a button on the handle and moves it a little with the button held. */
    void pressAndDrag (juce::ModifierKeys button)
    {
        sendMouse (handle, { 10, 10 }, button);
        juce::Thread::sleep (20);
        sendMouse (handle, { 14, 12 }, button);
    }

    KwModulatableKnob knob;
    DdItem handle { "LFO3", juce::Colour (0xffb0b0b0), juce::Colour (0xff414141) };
    juce::DragAndDropContainer* container = nullptr;
};
} // namespace

TEST_F (HandleOnScreen, LeftDragOntoASlotAssignsTheSource)
{
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    pressAndDrag (left);
    ASSERT_TRUE (container->isDragAndDropActive());
    EXPECT_EQ (container->getCurrentDragDescription().toString(), "LFO3");

    auto& slot = knob.getModSlot (0);
    const auto over = slot.getLocalBounds().getCentre();
    // Nothing is dispatched until the release: an event of the X server's own pointer, whose
    // button is up, would end the drag where it is.
    sendMouse (slot, over, left);
    sendMouse (slot, over);
    ASSERT_TRUE (MessagePump::runUntil ([this] { return ! container->isDragAndDropActive(); }, 3000));

    EXPECT_EQ (slot.getSource(), 3);
    EXPECT_EQ (static_cast<double> (processor.filtermain["A0_c1"]), 3.0);
}

TEST_F (HandleOnScreen, RightDragStartsNothing)
{
    // The X server's pointer has no button down, so the handle is told which one is.
    const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);
    handle.currentModifiers = [right] { return right; };
    pressAndDrag (right);
    EXPECT_FALSE (container->isDragAndDropActive());
    sendMouse (handle, { 14, 12 });
    MessagePump::run (30);
    EXPECT_EQ (knob.getModSlot (0).getSource(), 0);
}
