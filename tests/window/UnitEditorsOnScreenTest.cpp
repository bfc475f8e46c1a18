// The large editors of step-sequencer and shaper units in an editor on screen: opened and closed
// by clicks on their switches, and pictures of both.

#include "gui/modulation/shaper/Mod_ShaperPanel.h"
#include "gui/modulation/stepseq/Mod_StepSeqPanel.h"
#include "gui/modulation/shaper/Shaper_AdvancedPanel.h"
#include "gui/modulation/stepseq/StepSeq_AdvancedPanel.h"
#include "tests/support/OnScreenEditor.h"

#include <gtest/gtest.h>

namespace
{
// Opens and closes the large step-sequencer and shaper editors and checks that the main panel
// holds one at a time over its upper area. A click on a unit's open button goes through the
// message loop, so the tests wait until getUnitEditorIndex or getUnitEditor reports the change
// before looking further. The unit's state tree carries the open flag and the steps or curve
// points, which the picture test writes directly before it opens an editor.
class UnitEditorsOnScreen : public OnScreenEditor
{
protected:
    Plugin_MainPanel& mainPanel() { return *editor->getMainPanel(); }

    /** A press and release at the button's centre, as the window system reports a click. */
    static void click (juce::Component& button)
    {
        sendMouse (button, button.getLocalBounds().getCentre(), juce::ModifierKeys::leftButtonModifier);
        sendMouse (button, button.getLocalBounds().getCentre());
    }

    bool isOpen (const juce::String& prefix)
    {
        // For "M_E0_" this reads the property "M_E0_w0" of the child tree of that name. A missing
        // tree or property gives a void value, which also reads as closed.
        return static_cast<bool> (processor.modmain.getChildWithName (prefix).getProperty (prefix + "w0"));
    }

    /** Steps rising and falling, a few of them joined, some shapes other than flat. */
    void writeSteps (const juce::String& prefix)
    {
        // A ValueTree is a handle to shared data, so writing through this local changes the
        // processor's own state.
        auto unit = processor.modmain.getChildWithName (prefix);
        for (int i = 0; i < Mslider::numSteps; ++i)
        {
            // Levels stay between 0.15 and 0.95: step 0 gets 0.15 and step 4 about 0.95.
            unit.setProperty (prefix + Mslider::stepKeySuffix ('l', i), 0.15 + 0.8 * std::abs (std::sin (0.4 * i)), nullptr);
            // Shapes run from 0 to 6 and start again: step 5 gets shape 5, step 7 gets 0.
            unit.setProperty (prefix + Mslider::stepKeySuffix ('s', i), i % 7, nullptr);
        }
        // With steps 2 and 3 both marked, the picture test expects the shape selector of step 3 to
        // be hidden.
        for (int k : { 2, 3, 9 })
            unit.setProperty (prefix + Mslider::stepKeySuffix ('q', k), 1, nullptr);
    }
};
} // namespace

TEST_F (UnitEditorsOnScreen, ClicksOnOpenAndCloseShowReplaceAndCloseTheEditorOverTheUpperArea)
{
    loadModRack ("MOD:250 260");
    auto& first = modUnit<Mod_StepSeqPanel> (24);
    auto& second = modUnit<Mod_StepSeqPanel> (25);

    click (first.openButton);
    ASSERT_TRUE (MessagePump::runUntil ([&] { return mainPanel().getUnitEditorIndex() == 24; }, 2000));
    auto* shown = mainPanel().getUnitEditor();
    ASSERT_NE (shown, nullptr);
    EXPECT_TRUE (shown->isShowing());
    EXPECT_EQ (shown->getBounds(), mainPanel().getUpperArea().toNearestInt());
    // getComponentAt returns the deepest component at the point, so a hit on a child of the editor
    // counts as covered too.
    auto* hit = mainPanel().getComponentAt (mainPanel().filterSection.getBounds().getCentre());
    EXPECT_TRUE (hit == shown || shown->isParentOf (hit)) << "the filter section is covered";

    // The first editor is still open here: opening the second must replace it and also clear the
    // first unit's open flag and button.
    click (second.openButton);
    ASSERT_TRUE (MessagePump::runUntil ([&] { return mainPanel().getUnitEditorIndex() == 25; }, 2000));
    EXPECT_FALSE (isOpen ("M_E0_"));
    EXPECT_FALSE (first.openButton.getToggleState());
    EXPECT_TRUE (first.steps.isShowing()) << "the first unit shows its own steps again";

    // Fetched again, because the pointer taken earlier belonged to the editor of unit 24, which
    // has been replaced.
    auto* stepEditor = dynamic_cast<StepSeq_AdvancedPanel*> (mainPanel().getUnitEditor());
    ASSERT_NE (stepEditor, nullptr);
    click (stepEditor->closeButton);
    ASSERT_TRUE (MessagePump::runUntil ([&] { return mainPanel().getUnitEditor() == nullptr; }, 2000));
    EXPECT_FALSE (isOpen ("M_E1_"));
    EXPECT_TRUE (mainPanel().filterSection.isShowing());
}

TEST_F (UnitEditorsOnScreen, PicturesOfTheStepEditorWithJoinedStepsAndTheShaperEditorWithSixPoints)
{
    loadModRack ("MOD:250");
    writeSteps ("M_E0_");
    modUnit<Mod_StepSeqPanel> (24).openButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return mainPanel().getUnitEditor() != nullptr; }, 2000));
    EXPECT_TRUE (MessagePump::deliverPending());

    // A cast to a reference throws std::bad_cast if another kind of editor is open, so no null
    // check is needed.
    auto& stepEditor = dynamic_cast<StepSeq_AdvancedPanel&> (*mainPanel().getUnitEditor());
    EXPECT_FALSE (stepEditor.shapeRow.getSelector (3).isVisible());
    EXPECT_EQ (stepEditor.shapeRow.getStepShape (5), 5);
    savePanelPng (stepEditor, "step-editor-open.png");
    savePanelPng (*editor, "editor-with-step-editor.png");

    // Points 1..6 of the shaper's curve tree: position, level and the bend of the segment after it.
    loadModRack ("MOD:290");
    auto curve = processor.modmain.getChildWithName ("M_F0_").getChildWithName ("editorvt");
    ASSERT_TRUE (curve.isValid());
    // Clears the points already in the tree, so that the count of six checked below comes from
    // this table alone.
    curve.removeAllProperties (nullptr);
    const double points[][3] { { 0.0, 0.2, 0.0 }, { 0.15, 0.9, 0.5 }, { 0.35, 0.4, -0.6 },
                               { 0.55, 0.8, 0.0 }, { 0.75, 0.1, 0.8 }, { 0.9, 0.6, -0.3 } };
    // Point numbers start at 1 and array rows at 0. For n = 2 and i = 2 the key is "M_F0_s_c2" and
    // the value 0.5.
    for (int n = 1; n <= 6; ++n)
        for (int i = 0; i < 3; ++i)
            curve.setProperty ("M_F0_s_" + juce::String::charToString ("xyc"[i]) + juce::String (n), points[n - 1][i], nullptr);

    processor.modData.shaperUnits[0].displayOutput = 0.3f;
    modUnit<Mod_ShaperPanel> (28).openButton.triggerClick();
    // Waits for the editor's type and not just for a pointer, which alone would not tell it from
    // the step editor opened earlier in this test.
    ASSERT_TRUE (MessagePump::runUntil ([&] { return dynamic_cast<Shaper_AdvancedPanel*> (mainPanel().getUnitEditor()) != nullptr; }, 2000));
    auto& shaperEditor = dynamic_cast<Shaper_AdvancedPanel&> (*mainPanel().getUnitEditor());
    // The bar's path is filled from displayOutput, so waiting for it keeps an empty bar out of the
    // pictures.
    ASSERT_TRUE (MessagePump::runUntil ([&] { return ! shaperEditor.positionBar.getBarPath().isEmpty(); }, 2000));
    EXPECT_TRUE (MessagePump::deliverPending());

    EXPECT_EQ (shaperEditor.canvas.getNumPoints(), 6);
    savePanelPng (shaperEditor, "shaper-editor-open.png");
    savePanelPng (*editor, "editor-with-shaper-editor.png");
}
