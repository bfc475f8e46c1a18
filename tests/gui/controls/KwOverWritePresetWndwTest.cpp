/*
 * Tests the box that asks whether to overwrite a file, from its layout to the answer it gives its
 * owner. A recording owner stands in for the real one and stores each choice it receives. The
 * window is handed to a call-out box, which owns it from then on, and button clicks and closing
 * are carried out by messages, so the tests pump the message queue before they look at results.
 * The last test lets the owner die before the click.
 */
#include "gui/controls/KwOverWritePresetWndw.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
class Owner : public KwGuiBase
{
public:
    void overwriteChoiceMade (int choice) override
    {
        // Keeps every answer in order, so a test can tell one call from two.
        choices.add (choice);
        if (calls != nullptr)
            ++*calls;
    }

    juce::Array<int> choices;
    int* calls = nullptr; // a count that outlives the owner
};

// The owner may be deleted before the window; the last test relies on that.
std::unique_ptr<KwOverWritePresetWndw> makeWindow (KwGuiBase* owner)
{
    return std::make_unique<KwOverWritePresetWndw> (owner, "Overwrite existing file?", juce::Colour (0xff303030),
                                                    juce::Colour (0xffdddddd), juce::Colour (0xff303030),
                                                    juce::Colour (0xffdddddd), juce::Colour (0xffdddddd),
                                                    juce::Colour (0xff303030));
}
} // namespace

TEST (OverwriteWindow, LayoutAtItsOpenerSizeAndWhenTiny)
{
    Owner owner;
    auto window = makeWindow (&owner);

    // 0.19 and 0.085 of the editor's width at the base size.
    window->setSize (181, 81);
    // The layout is symmetrical: the message leaves 12 px on both sides (12 + 157 + 12 = 181) and
    // the buttons leave 18 px (100 + 63 + 18 = 181).
    EXPECT_EQ (window->getMessageArea(), juce::Rectangle<int> (12, 17, 157, 12));
    EXPECT_EQ (window->buttons[0].getBounds(), juce::Rectangle<int> (18, 44, 63, 24));
    EXPECT_EQ (window->buttons[1].getBounds(), juce::Rectangle<int> (100, 44, 63, 24));
    EXPECT_EQ (window->buttons[0].getButtonText(), "Overwrite");
    EXPECT_EQ (window->buttons[1].getButtonText(), "Save as new");

    // Covers a box too small both ways, an empty one, and one that is tall but too narrow for its
    // margins. Widths may fall to 0 but never below, and the buttons must stay equal.
    for (const auto size : { juce::Point<int> (10, 5), juce::Point<int> (0, 0), juce::Point<int> (3, 200) })
    {
        window->setSize (size.x, size.y);
        ASSERT_EQ (window->getButtonAreas().size(), 2);
        EXPECT_EQ (window->buttons[0].getWidth(), window->buttons[1].getWidth());
        EXPECT_GE (window->buttons[0].getWidth(), 0);
        EXPECT_GE (window->getMessageArea().getWidth(), 0);
    }
}

TEST (OverwriteWindow, AButtonAnswersTheOwnerAndClosesTheBox)
{
    for (int choice : { 0, 1 })
    {
        Owner owner;
        juce::Component parent;
        parent.setSize (600, 400);

        auto window = makeWindow (&owner);
        window->setSize (181, 81);
        // The raw pointer is taken before the window is moved into the box, since the unique_ptr
        // is empty afterwards.
        auto* shown = window.get();
        juce::Component::SafePointer<juce::Component> alive (shown);

        auto& box = juce::CallOutBox::launchAsynchronously (std::move (window), { 200, 100, 10, 10 }, &parent);
        juce::Component::SafePointer<juce::Component> boxAlive (&box);

        shown->buttons[choice].triggerClick();
        // The click and the deletion of the box both happen in later messages. The safe pointer
        // turns null when the box is gone, which is the sign that everything has run.
        ASSERT_TRUE (MessagePump::runUntil ([&] { return boxAlive == nullptr; }, 2000)) << choice;

        // Comparing the whole array shows that the owner was called exactly once, with the index
        // of the button.
        EXPECT_EQ (owner.choices, juce::Array<int> ({ choice }));
        EXPECT_EQ (alive, nullptr);
    }
}

TEST (OverwriteWindow, ClosingTheBoxOtherwiseAnswersNothing)
{
    Owner owner;
    juce::Component parent;
    parent.setSize (600, 400);

    auto window = makeWindow (&owner);
    window->setSize (181, 81);
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (window), { 200, 100, 10, 10 }, &parent);
    juce::Component::SafePointer<juce::Component> boxAlive (&box);

    // Dismissing does not delete the box at once either, so the test waits for it to go before
    // checking that no answer came.
    box.dismiss();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return boxAlive == nullptr; }, 2000));
    EXPECT_TRUE (owner.choices.isEmpty());
}

TEST (OverwriteWindow, AnOwnerGoneMeanwhileIsNotCalled)
{
    int calls = 0;
    auto owner = std::make_unique<Owner>();
    owner->calls = &calls;
    auto answered = makeWindow (owner.get());
    auto window = makeWindow (owner.get());

    // While the owner lives a click reaches it; no box among the parents, so nothing closes.
    answered->buttons[0].triggerClick();
    ASSERT_TRUE (MessagePump::deliverPending());
    // This first click proves that the counter works; without it, an unchanged count at the end
    // would say nothing.
    ASSERT_EQ (calls, 1);

    // The owner is destroyed before the click is even triggered, and the count is read from a
    // local variable because the owner's own list no longer exists.
    owner.reset();
    window->buttons[0].triggerClick();
    ASSERT_TRUE (MessagePump::deliverPending());
    EXPECT_EQ (calls, 1) << "no call into a deleted owner";
}
