// The size the editor opens at on a real display (the virtual X server's 1920 x 1200 screen), and
// what of it reaches the settings file: a size fitted to the display is not the user's.

#include "base/NumberText.h"
#include "tests/support/OnScreenEditor.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
/** A settings file of the test's own, in place before the fixture's processor reads one: what
    the test stores reaches no other test. */
struct OwnSettingsFile
{
    OwnSettingsFile()
    {
        PluginSettingState::overrideLocations (folder.root.getChildFile ("KW-Corvel free.ini"), folder.root.getChildFile ("Documents"));
    }

    ~OwnSettingsFile() { PluginSettingState::overrideLocations (previousFile, previousDocuments); }

    const juce::File previousFile = PluginSettingState::getSettingsFile();
    const juce::File previousDocuments = PluginSettingState::getDocumentsFolder();
    TempFolder folder { "editor-opening" };
};

/** The editor opened on the desktop over a settings file that holds the stored scale and a
    window size of its own. */
class EditorOpeningOnScreen : private OwnSettingsFile, public OnScreenEditor
{
protected:
    explicit EditorOpeningOnScreen (float scale = 4.0f) : storedScale (scale) {}

    void SetUp() override
    {
        OnScreenEditor::SetUp();
        // Where a host's window at the display's corner puts it: the whole editor on the screen.
        editor->setTopLeftPosition (0, 0);
    }

    void prepareProcessor() override
    {
        processor.windowScale = storedScale;
        processor.windowSize = { 3820, 2304 };
        processor.saveSettings();
    }

    juce::Rectangle<int> userArea() const
    {
        return juce::Desktop::getInstance().getDisplays().getDisplayForRect (editor->getScreenBounds())->userArea;
    }

    void closeEditor()
    {
        processor.editorBeingDeleted (editor);
        delete editor;
        editor = nullptr;
    }

    /** A key's text in the settings file as it is now. */
    static std::string storedText (const char* key)
    {
        const auto xml = juce::parseXML (PluginSettingState::getSettingsFile());
        if (xml == nullptr)
            return "<no file>";
        for (auto* entry : xml->getChildIterator())
            if (entry->getStringAttribute ("name") == key)
                return entry->getStringAttribute ("val").toStdString();
        return "<missing>";
    }

    /** Drags the editor's resize corner by the given distance, as the user's mouse does. */
    void dragCorner (juce::Point<int> distance)
    {
        juce::Component* corner = nullptr;
        for (auto* child : editor->getChildren())
            if (dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr)
                corner = child;
        ASSERT_NE (corner, nullptr);
        ASSERT_TRUE (corner->isShowing());

        const auto start = corner->getBounds().getCentre();
        sendMouse (*editor, start);
        sendMouse (*editor, start, juce::ModifierKeys::leftButtonModifier);
        sendMouse (*editor, start + distance, juce::ModifierKeys::leftButtonModifier);
        sendMouse (*editor, start + distance);
    }

    const float storedScale;
};

/** A stored scale whose size fits the screen. */
class EditorOpeningAtAFittingScaleOnScreen : public EditorOpeningOnScreen
{
protected:
    EditorOpeningAtAFittingScaleOnScreen() : EditorOpeningOnScreen (2.0f) {}
};

/** The stored base size. */
class EditorOpeningAtTheBaseSizeOnScreen : public EditorOpeningOnScreen
{
protected:
    EditorOpeningAtTheBaseSizeOnScreen() : EditorOpeningOnScreen (1.0f) {}
};
} // namespace

TEST_F (EditorOpeningAtTheBaseSizeOnScreen, TheCornerDraggedPastTheDisplayStopsWithinItAndStoresThatSize)
{
    const auto area = userArea();
    ASSERT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (955, 576));

    dragCorner ({ 3000, 3000 });
    const auto dragged = editor->getLocalBounds();
    EXPECT_LE (dragged.getWidth(), area.getWidth());
    EXPECT_LE (dragged.getHeight(), area.getHeight());
    EXPECT_TRUE (dragged.getWidth() >= area.getWidth() - 4 || dragged.getHeight() >= area.getHeight() - 3) << dragged.toString();
    EXPECT_NEAR (static_cast<double> (dragged.getWidth()) / dragged.getHeight(), 955.0 / 576.0, 0.004);

    // The user's size, all three numbers of it.
    EXPECT_EQ (storedText ("window_width"), std::to_string (dragged.getWidth()));
    EXPECT_EQ (storedText ("window_height"), std::to_string (dragged.getHeight()));
    EXPECT_EQ (storedText ("window_scalefactor"), exactNumberText (static_cast<double> (static_cast<float> (dragged.getWidth()) / 955.0f)).toStdString());
}

TEST_F (EditorOpeningAtAFittingScaleOnScreen, OpensAtTheStoredScaleAndClosingStoresItsSize)
{
    ASSERT_GE (userArea().getWidth(), 1910);
    ASSERT_GE (userArea().getHeight(), 1152);
    EXPECT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (1910, 1152));
    ASSERT_TRUE (MessagePump::runUntil ([this] { return editor->getPeer()->getBounds().getWidth() == 1910; }, 3000));
    EXPECT_FLOAT_EQ (processor.windowScale, 2.0f);

    closeEditor();
    EXPECT_EQ (processor.windowSize.width, 1910);
    EXPECT_EQ (processor.windowSize.height, 1152);
    EXPECT_EQ (storedText ("window_width"), "1910");
    EXPECT_EQ (storedText ("window_scalefactor"), "2.0");
}

TEST_F (EditorOpeningOnScreen, StoredScaleTooLargeOpensWithinTheUserAreaAndIsNotOverwritten)
{
    const auto area = userArea();
    ASSERT_LT (area.getWidth(), 3820) << "the screen must be smaller than the stored size";

    // The largest size of the editor's aspect that fits: 1920 x 1158 on the 1920 x 1200 screen.
    const auto opened = editor->getLocalBounds();
    EXPECT_LE (opened.getWidth(), area.getWidth());
    EXPECT_LE (opened.getHeight(), area.getHeight());
    EXPECT_TRUE (opened.getWidth() == area.getWidth() || opened.getHeight() == area.getHeight()) << opened.toString();
    EXPECT_NEAR (static_cast<double> (opened.getWidth()) / opened.getHeight(), 955.0 / 576.0, 0.002);
    ASSERT_TRUE (MessagePump::runUntil ([this, opened] { return editor->getPeer()->getBounds().getWidth() == opened.getWidth(); }, 3000));
    EXPECT_EQ (editor->getMainPanel()->getBounds(), juce::Rectangle<int> (0, 0, 955, 576));

    // Neither opening nor closing without a resize is the user's choice of a size.
    EXPECT_FLOAT_EQ (processor.windowScale, 4.0f);
    closeEditor();
    EXPECT_FLOAT_EQ (processor.windowScale, 4.0f);
    EXPECT_EQ (processor.windowSize.width, 3820);
    EXPECT_EQ (processor.windowSize.height, 2304);
    EXPECT_EQ (storedText ("window_scalefactor"), "4.0");
    EXPECT_EQ (storedText ("window_width"), "3820");
    EXPECT_EQ (storedText ("window_height"), "2304");
}

TEST_F (EditorOpeningOnScreen, TheUsersResizeAfterOpeningIsStored)
{
    const auto opened = editor->getLocalBounds();
    ASSERT_LT (opened.getWidth(), 3820);

    dragCorner ({ -300, -181 });
    const auto dragged = editor->getLocalBounds();
    ASSERT_LT (dragged.getWidth(), opened.getWidth());
    EXPECT_FLOAT_EQ (processor.windowScale, static_cast<float> (dragged.getWidth()) / 955.0f);
    EXPECT_EQ (storedText ("window_scalefactor"), exactNumberText (static_cast<double> (processor.windowScale)).toStdString());
    EXPECT_EQ (storedText ("window_width"), std::to_string (dragged.getWidth()));
    EXPECT_EQ (storedText ("window_height"), std::to_string (dragged.getHeight()));

    // Back at the size it opened at, by the user's hand this time: that size is stored too.
    dragCorner ({ 300, 181 });
    ASSERT_EQ (editor->getLocalBounds(), opened);
    EXPECT_FLOAT_EQ (processor.windowScale, static_cast<float> (opened.getWidth()) / 955.0f);

    closeEditor();
    EXPECT_EQ (processor.windowSize.width, opened.getWidth());
    EXPECT_EQ (processor.windowSize.height, opened.getHeight());
    EXPECT_EQ (storedText ("window_width"), std::to_string (opened.getWidth()));
    EXPECT_FLOAT_EQ (processor.windowScale, static_cast<float> (opened.getWidth()) / 955.0f);
}
