#pragma once

#include "core/KWCorvelAudioProcessor.h"
#include "gui/modulation/rack/Mod_CenterContent.h"
#include "gui/modulation/rack/Mod_MainPanel.h"
#include "gui/shell/KWCorvelAudioProcessorEditor.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TestArtefacts.h"
#include "tests/support/TestStateBinder.h"

#include <gtest/gtest.h>

/** Moves the main mouse to a point of a component, or presses a button there, as the window
    system would report it; the X server's own pointer goes there too, so that the events it sends
    agree. */
inline void sendMouse (juce::Component& target, juce::Point<int> local, juce::ModifierKeys mods = {})
{
    auto* peer = target.getPeer();
    ASSERT_NE (peer, nullptr);
    juce::Desktop::setMousePosition (target.localPointToGlobal (local));
    const auto inPeer = peer->getComponent().getLocalPoint (&target, local).toFloat();
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inPeer, mods,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::Time::currentTimeMillis());
}

/** The real processor with its editor opened as the host would, in a window on the desktop (a
    virtual X server in the window tests). prepareProcessor runs before the editor is made. */
class OnScreenEditor : public testing::Test
{
protected:
    virtual void prepareProcessor() {}

    void SetUp() override
    {
        ASSERT_TRUE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
            << "no display: run this executable under xvfb-run";

        prepareProcessor();
        editor = dynamic_cast<KWCorvelAudioProcessorEditor*> (processor.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);

        editor->setTopLeftPosition (20, 20);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar | juce::ComponentPeer::windowIsResizable);
        editor->setVisible (true);
        ASSERT_TRUE (MessagePump::runUntil ([this] { return editor->isShowing(); }, 3000));
    }

    void TearDown() override
    {
        if (editor != nullptr)
            if (auto* box = editor->getMainPanel()->tooltipStrip.ctrlSeqBox.getComponent())
                box->dismiss();
        juce::PopupMenu::dismissAllActiveMenus();
        // A dismissed view goes on a later message: it must be gone before the editor is.
        EXPECT_TRUE (MessagePump::runUntil ([this] { return editor == nullptr || editor->getMainPanel()->tooltipStrip.ctrlSeqBox == nullptr; }, 3000));
        MessagePump::deliverPending();

        if (editor != nullptr)
        {
            editor->getMainPanel()->removeAllChildren();
            processor.editorBeingDeleted (editor);
            delete editor;
        }
    }

    /** A loaded modulation rack, as the editor rebuilds it after a state load. */
    void loadModRack (const juce::String& chain)
    {
        // The rack's own first build replaces every panel: the panels a test holds come after it.
        auto& content = editor->getMainPanel()->modRack.content;
        EXPECT_TRUE (MessagePump::runUntil ([&content] { return ! content.isFirstBuildPending(); }, 3000));
        processor.modmain.setProperty ("M_Z0_b0", chain, nullptr);
        editor->handleCommandMessage (1000);
        EXPECT_TRUE (MessagePump::deliverPending());
    }

    /** The rack's panel of a unit, as the panel class it must be. */
    template <typename Panel>
    Panel& modUnit (int unitIndex)
    {
        auto* panel = dynamic_cast<Panel*> (editor->getMainPanel()->modRack.content.findUnit (unitIndex));
        EXPECT_NE (panel, nullptr) << unitIndex;
        return *panel;
    }

    /** The control-sequencer view, opened from the tooltip strip as a click on its button does. */
    void openCtrlSeqView()
    {
        auto& strip = editor->getMainPanel()->tooltipStrip;
        strip.ctrlSeqButton.triggerClick();
        ASSERT_TRUE (MessagePump::runUntil ([&strip]
        {
            auto* box = strip.ctrlSeqBox.getComponent();
            return box != nullptr && box->isShowing();
        }, 3000));
    }

    /** Menus close when the plug-in's windows lose the focus; there is no window manager to give it. */
    void focusEditor()
    {
        editor->getPeer()->grabFocus();
        ASSERT_TRUE (MessagePump::runUntil ([this] { return editor->getPeer()->isFocused(); }, 3000));
    }

    /** The component as drawn on screen, left as a PNG artefact. */
    static void savePanelPng (juce::Component& component, const juce::String& name)
    {
        ASSERT_TRUE (TestArtefacts::savePng (component.createComponentSnapshot (component.getLocalBounds()), name)) << name;
    }

    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    KWCorvelAudioProcessorEditor* editor = nullptr;
};
