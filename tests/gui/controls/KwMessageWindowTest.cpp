/*
 * Tests the message window on its own, for its rectangles and painted pixels, and then through an
 * editor that opens and closes it. The geometry and drawing tests construct the window directly
 * and need no editor. The fixture's tests drive the editor's show calls and a mouse press, then
 * count the windows among the editor's children to see that one notice replaces another and that
 * closing leaves none behind.
 */
#include "tests/support/EditorProbe.h"
#include "tests/support/MouseEvents.h"

#include <gtest/gtest.h>

namespace
{
class MessageWindowTest : public testing::Test
{
protected:
    // Looks at direct children only, so a window nested deeper is not counted. That is why the
    // main panel gets a call of its own below.
    int messageWindowsIn (const juce::Component& parent)
    {
        int count = 0;
        for (auto* child : parent.getChildren())
            count += dynamic_cast<KwMessageWindow*> (child) != nullptr ? 1 : 0;
        return count;
    }

    KWCorvelAudioProcessor processor;
    // Built from the processor and declared after it, so it is destroyed first.
    EditorProbe editor { processor };
};
} // namespace

TEST (KwMessageWindow, GeometryWithAndWithoutMessage)
{
    const juce::Colour black (0xff000000);

    KwMessageWindow titleOnly ("Preset folder not found", {}, 0.21f, juce::Colour (0xff505050),
                               juce::Colour (0xffdddddd), black, black, black, black);
    titleOnly.setBounds (0, 0, 955, 576);

    // The box is inset by 201 px on every side: 955 - 2 * 201 = 553 wide and 576 - 2 * 201 = 174
    // high.
    EXPECT_EQ (titleOnly.getBox(), juce::Rectangle<int> (201, 201, 553, 174));
    EXPECT_EQ (titleOnly.getTitleArea(), juce::Rectangle<int> (227, 227, 501, 110));
    EXPECT_FLOAT_EQ (titleOnly.getFontFactor(), 0.21f);

    KwMessageWindow withMessage ("Folder permission denied.", "Please check the folder permissions.", 0.15f,
                                 juce::Colour (0xff505050), juce::Colour (0xffdddddd), black, black, black, black);
    withMessage.setBounds (0, 0, 955, 576);

    // The 110 px the title had to itself are now halved: 55 for the title from y = 227, and 55 for
    // the message from 227 + 55 = 282.
    EXPECT_EQ (withMessage.getTitleArea(), juce::Rectangle<int> (227, 227, 501, 55));
    EXPECT_EQ (withMessage.getMessageArea(), juce::Rectangle<int> (227, 282, 501, 55));
    EXPECT_FLOAT_EQ (withMessage.getFontFactor(), 0.33f);

    // A window too small for its insets keeps empty areas rather than negative ones.
    titleOnly.setBounds (0, 0, 10, 400);
    EXPECT_EQ (titleOnly.getBox().getWidth(), 0);
    EXPECT_GE (titleOnly.getTitleArea().getWidth(), 0);
}

TEST (KwMessageWindow, DrawsABoxOnBlack)
{
    const juce::Colour black (0xff000000);
    KwMessageWindow window ("Preset folder not found", {}, 0.21f, juce::Colour (0xff505050),
                            juce::Colour (0xffdddddd), black, black, black, black);
    window.setBounds (0, 0, 955, 576);

    const auto image = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
    EXPECT_EQ (image.getPixelAt (100, 100).getARGB(), 0xff000000u);
    // Inside the box (x 201 to 753, y 201 to 374) but left of and below the title area, so no
    // glyph should cover the fill here.
    EXPECT_EQ (image.getPixelAt (205, 370).getARGB(), 0xff505050u);

    // Counts bright pixels inside the title area. The text colour has a brightness of about 0.87
    // and the box about 0.31, so 0.6 separates them; only a lower bound is asked for, as the exact
    // count depends on the font.
    int textPixels = 0;
    for (int y = 227; y < 337; ++y)
        for (int x = 227; x < 728; ++x)
            textPixels += image.getPixelAt (x, y).getBrightness() > 0.6f ? 1 : 0;

    EXPECT_GT (textPixels, 200);
}

TEST_F (MessageWindowTest, OneNoticeAtATimeOverTheWholeEditor)
{
    editor.setSize (1432, 863);

    editor.showPresetFolderNotFound();
    auto* first = editor.getMessageWindow();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->getParentComponent(), &editor);
    EXPECT_EQ (first->getBounds(), juce::Rectangle<int> (0, 0, 1432, 863));
    EXPECT_TRUE (first->isVisible());

    editor.showPresetFolderNotFound();
    EXPECT_EQ (messageWindowsIn (editor), 1);
    EXPECT_EQ (messageWindowsIn (*editor.getMainPanel()), 0);

    editor.showFolderPermissionDenied();
    EXPECT_EQ (messageWindowsIn (editor), 1);
    EXPECT_EQ (editor.getMessageWindow()->getTitle(), "Folder permission denied.");
    EXPECT_EQ (editor.getMessageWindow()->getMessage(), "Please check the folder permissions.");

    // It is above the main panel and keeps its bounds when the editor is resized.
    EXPECT_GT (editor.getIndexOfChildComponent (editor.getMessageWindow()),
               editor.getIndexOfChildComponent (editor.getMainPanel()));
    editor.setSize (955, 576);
    EXPECT_EQ (editor.getMessageWindow()->getBounds(), juce::Rectangle<int> (0, 0, 1432, 863));
}

TEST_F (MessageWindowTest, AClickAnywhereClosesIt)
{
    for (const auto where : { juce::Point<float> (400.0f, 250.0f), juce::Point<float> (10.0f, 10.0f) })
    {
        editor.showPresetFolderNotFound();
        auto* window = editor.getMessageWindow();
        ASSERT_NE (window, nullptr);

        // The press closes the window, so the pointer is not used after it; the next pass opens a
        // new one.
        window->mouseDown (makeLeftClick (*window, where));

        EXPECT_EQ (editor.getMessageWindow(), nullptr);
        EXPECT_EQ (messageWindowsIn (editor), 0);
    }

    // Closing when nothing is shown does nothing.
    editor.closePopupWindow();
    EXPECT_EQ (editor.getMessageWindow(), nullptr);
}
