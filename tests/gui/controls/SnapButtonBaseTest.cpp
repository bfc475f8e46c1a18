/*
 * Checks that dropping one snapshot button on another asks before it copies a pattern. A drop
 * marks its source with a slot number and calls the target's drop handler; the question is then
 * looked up in the editor's component tree and answered by clicking one of its buttons. What was
 * copied is read from the processor's trigseq tree.
 */
#include "gui/controls/SnapButtonBase.h"
#include "tests/support/EditorProbe.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
/** Twelve snapshot buttons in an editor, and pattern A holding a grid. */
class SnapButtonsTest : public testing::Test
{
protected:
    SnapButtonsTest()
    {
        for (int i = 0; i < 12; ++i)
        {
            buttons.push_back (std::make_unique<SnapButtonBase> (i));
            editor.addAndMakeVisible (*buttons.back());
            buttons.back()->setBounds (10 + 30 * i, 10, 28, 20);
        }

        juce::ValueTree grid ("gridptrn1");
        grid.setProperty ("cell3", 1, nullptr);
        processor.trigseq.appendChild (grid, nullptr);
    }

    /** Drops button from on button to, as the framework would after a drag. */
    void drop (int from, int to)
    {
        // The property counts from 1: button 0 drops as slot 1 (A). It stays set after the drop,
        // so a button that has been a source once keeps its slot for the rest of the test.
        buttons[(size_t) from]->getProperties().set ("snapindex", from + 1);
        buttons[(size_t) to]->itemDropped ({ "snapshot", buttons[(size_t) from].get(), {} });
    }

    SnapButtonBase::KwConfirmWndw* shownQuestion() const
    {
        // The question sits two levels down, as the content of a call-out box that is a child of
        // the editor. Null means that no question is open.
        for (auto* child : editor.getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                for (auto* content : box->getChildren())
                    if (auto* question = dynamic_cast<SnapButtonBase::KwConfirmWndw*> (content))
                        return question;
        return nullptr;
    }

    bool answer (int button)
    {
        auto* question = shownQuestion();
        if (question == nullptr)
            return false;

        question->buttons[button].triggerClick();
        // triggerClick only posts the click, so messages must run until the box has left the
        // editor; false means it was still there after two seconds.
        return MessagePump::runUntil ([this] { return shownQuestion() == nullptr; }, 2000);
    }

    bool patternCCopied() const { return processor.trigseq.getChildWithName ("gridptrn3").isValid(); }

    // The order matters: members are destroyed in reverse, so the buttons go before the editor
    // that shows them, and the editor before its processor.
    KWCorvelAudioProcessor processor;
    EditorProbe editor { processor };
    std::vector<std::unique_ptr<SnapButtonBase>> buttons;
};
} // namespace

TEST_F (SnapButtonsTest, DropAsksAndOkCopiesThePattern)
{
    EXPECT_EQ (buttons[0]->getButtonText(), "A");
    EXPECT_EQ (buttons[11]->getButtonText(), "L");
    EXPECT_TRUE (buttons[2]->isInterestedInDragSource ({ "snapshot", buttons[0].get(), {} }));
    EXPECT_FALSE (buttons[2]->isInterestedInDragSource ({ "0_panel", buttons[0].get(), {} }));

    drop (0, 2);
    auto* question = shownQuestion();
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (question->getMessage(), "Copy Snapshot from A into C ?");
    EXPECT_EQ (question->buttons[0].getButtonText(), "OK");
    EXPECT_EQ (question->buttons[1].getButtonText(), "Cancel");
    // Both sizes come from the editor's width, the height too, and the fraction is cut off.
    EXPECT_EQ (question->getWidth(), static_cast<int> (static_cast<float> (editor.getWidth()) * 0.17f));
    EXPECT_EQ (question->getHeight(), static_cast<int> (static_cast<float> (editor.getWidth()) * 0.08f));

    ASSERT_TRUE (answer (0));
    ASSERT_TRUE (patternCCopied());
    EXPECT_EQ (static_cast<int> (processor.trigseq.getChildWithName ("gridptrn3")["cell3"]), 1);
}

TEST_F (SnapButtonsTest, CancelOrADropOnItselfCopiesNothing)
{
    drop (0, 2);
    ASSERT_TRUE (answer (1));
    EXPECT_FALSE (patternCCopied());

    drop (2, 2);
    // The question appears during the drop itself, as the first test shows, so null here needs no
    // waiting.
    EXPECT_EQ (shownQuestion(), nullptr);

    // A button that never started a drag names no slot.
    buttons[2]->itemDropped ({ "snapshot", buttons[5].get(), {} });
    EXPECT_EQ (shownQuestion(), nullptr);
    EXPECT_FALSE (patternCCopied());
}
