// The main panel's host of the step and shaper units' large editors, driven by the units' Open keys.

#include "gui/modulation/shaper/Mod_ShaperPanel.h"
#include "gui/modulation/stepseq/Mod_StepSeqPanel.h"
#include "gui/modulation/shaper/Shaper_AdvancedPanel.h"
#include "gui/modulation/stepseq/StepSeq_AdvancedPanel.h"
#include "tests/gui/modulation/ModRackFixture.h"
#include "tests/support/MessagePump.h"

namespace
{
class UnitEditorHostTest : public ModRackFixture
{
protected:
    Mod_StepSeqPanel& stepSeq (int unitIndex) { return *dynamic_cast<Mod_StepSeqPanel*> (content.findUnit (unitIndex)); }
    Mod_ShaperPanel& shaper (int unitIndex) { return *dynamic_cast<Mod_ShaperPanel*> (content.findUnit (unitIndex)); }
    bool isOpen (const char* prefix)
    {
        return static_cast<bool> (processor.modmain.getChildWithName (prefix).getProperty (juce::String (prefix) + "w0"));
    }
};
} // namespace

TEST_F (UnitEditorHostTest, OpenShowsTheEditorOverTheUpperAreaAndCloseSwitchesItOff)
{
    load ("MOD:250 260 290");
    stepSeq (24).openButton.triggerClick();
    MessagePump::deliverPending();

    auto* stepEd = dynamic_cast<StepSeq_AdvancedPanel*> (panel.getUnitEditor());
    ASSERT_NE (stepEd, nullptr);
    EXPECT_EQ (stepEd->getUnitIndex(), 24);
    EXPECT_EQ (stepEd->getBounds(), panel.getUpperArea().toNearestInt());
    EXPECT_TRUE (stepEd->getBounds().contains (panel.filterSection.getBounds()));
    EXPECT_TRUE (stepEd->getBounds().contains (panel.master.getBounds()));
    EXPECT_EQ (panel.getIndexOfChildComponent (stepEd), panel.getNumChildComponents() - 1) << "in front";
    EXPECT_FALSE (stepSeq (24).steps.isVisible()) << "the rack panel hides its own steps";

    // A second unit's Open replaces it, and the first one's Open goes off in the same edit.
    undo.beginNewTransaction();
    stepSeq (25).openButton.triggerClick();
    MessagePump::deliverPending();
    ASSERT_NE (panel.getUnitEditor(), nullptr);
    EXPECT_EQ (panel.getUnitEditorIndex(), 25);
    EXPECT_FALSE (isOpen ("M_E0_"));
    EXPECT_FALSE (stepSeq (24).openButton.getToggleState());

    undoRedo (false);
    EXPECT_EQ (panel.getUnitEditorIndex(), 24) << "undo brings the first editor back";
    EXPECT_TRUE (isOpen ("M_E0_"));
    EXPECT_FALSE (isOpen ("M_E1_"));
    undoRedo (true);
    EXPECT_EQ (panel.getUnitEditorIndex(), 25);

    // A shaper's Open replaces a step editor alike.
    undo.beginNewTransaction();
    shaper (28).openButton.triggerClick();
    MessagePump::deliverPending();
    auto* shaperEditor = dynamic_cast<Shaper_AdvancedPanel*> (panel.getUnitEditor());
    ASSERT_NE (shaperEditor, nullptr);
    EXPECT_EQ (shaperEditor->getUnitIndex(), 28);
    EXPECT_EQ (shaperEditor->getBounds(), panel.getUpperArea().toNearestInt());
    EXPECT_FALSE (isOpen ("M_E1_"));
    EXPECT_TRUE (stepSeq (25).steps.isVisible());
    EXPECT_FALSE (shaper (28).display.isVisible());

    // "Close" switches the unit's Open off; the editor goes although its own button was clicked.
    EXPECT_EQ (shaperEditor->closeButton.getButtonText(), "Close");
    shaperEditor->closeButton.triggerClick();
    MessagePump::deliverPending();
    EXPECT_EQ (panel.getUnitEditor(), nullptr);
    EXPECT_FALSE (isOpen ("M_F0_"));
    EXPECT_TRUE (shaper (28).display.isVisible());
}

TEST_F (UnitEditorHostTest, RemovingTheUnitOrRebuildingTheRackClosesItAndALoadedOpenOpensItAgain)
{
    load ("MOD:250 260");
    processor.modmain.getChildWithName ("M_E1_").setProperty ("M_E1_w0", true, nullptr);
    ASSERT_EQ (panel.getUnitEditorIndex(), 25);

    content.removeUnit (25, false);
    EXPECT_EQ (panel.getUnitEditor(), nullptr);

    // A state whose two units both have Open on: the first in rack order shows, the other goes off.
    processor.modmain.getChildWithName ("M_E0_").setProperty ("M_E0_w0", true, nullptr);
    ASSERT_EQ (panel.getUnitEditorIndex(), 24);
    content.addUnit (25, -1, false);
    for (auto* prefix : { "M_E0_", "M_E1_" })
    {
        // As a load brings them: whole unit trees, not edits of the Open key.
        auto loaded = processor.modmain.getChildWithName (prefix).createCopy();
        loaded.setProperty (juce::String (prefix) + "w0", true, nullptr);
        processor.modmain.removeChild (processor.modmain.getChildWithName (prefix), nullptr);
        processor.modmain.appendChild (loaded, nullptr);
    }
    EXPECT_EQ (panel.getUnitEditor(), nullptr);
    processor.modmain.setProperty ("M_Z0_b0", "MOD:260 250", nullptr);
    panel.rebuildModRack();
    EXPECT_EQ (panel.getUnitEditorIndex(), 25);
    EXPECT_FALSE (isOpen ("M_E0_"));

    // A unit outside the rack opens nothing; a unit kind without an editor is no host's business.
    processor.modmain.setProperty ("M_Z0_b0", "MOD:250", nullptr);
    panel.rebuildModRack();
    EXPECT_EQ (panel.getUnitEditor(), nullptr);
    EXPECT_FALSE (Plugin_MainPanel::hasUnitEditor (48));
}

TEST_F (UnitEditorHostTest, AStateLoadedWithAnotherUnitsOpenOnShowsThatUnitsEditor)
{
    load ("MOD:250 260");
    stepSeq (24).openButton.triggerClick();
    MessagePump::deliverPending();
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);

    stepSeq (25).openButton.triggerClick();
    MessagePump::deliverPending();
    ASSERT_EQ (panel.getUnitEditorIndex(), 25);

    processor.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    ASSERT_TRUE (MessagePump::runUntil ([this] { return isOpen ("M_E0_") && ! isOpen ("M_E1_"); }, 3000));
    EXPECT_EQ (panel.getUnitEditor(), nullptr) << "the replaced unit tree took its editor with it";

    editor.handleCommandMessage (1000); // what the processor sends an open editor after a load
    MessagePump::deliverPending();
    EXPECT_EQ (panel.getUnitEditorIndex(), 24);
    // The rebuilt rack panels take their Open state on their first update.
    EXPECT_TRUE (MessagePump::runUntil ([this] { return ! stepSeq (24).steps.isVisible(); }, 2000));
    EXPECT_TRUE (stepSeq (25).steps.isVisible());

    // The load filled the same modulation tree, so the host still follows its Open keys.
    stepSeq (25).openButton.triggerClick();
    MessagePump::deliverPending();
    EXPECT_EQ (panel.getUnitEditorIndex(), 25);
    EXPECT_FALSE (isOpen ("M_E0_"));
}

TEST (UnitEditorHostOnOpening, AnEditorWindowOpenedOnAStateWithOpenOnShowsThatUnitsEditor)
{
    KWCorvelAudioProcessor processor;
    for (auto* prefix : { "M_E0_", "M_F0_" })
    {
        juce::ValueTree unit (prefix);
        unit.setProperty (juce::String (prefix) + "w0", true, nullptr);
        processor.modmain.appendChild (unit, nullptr);
    }
    processor.modmain.setProperty ("M_Z0_b0", "MOD:250 290", nullptr);

    EditorProbe editor { processor };
    auto& panel = *editor.getMainPanel();
    ASSERT_TRUE (MessagePump::runUntil ([&panel] { return panel.getUnitEditor() != nullptr; }, 3000));
    EXPECT_EQ (panel.getUnitEditorIndex(), 24) << "the first in rack order";
    EXPECT_FALSE (static_cast<bool> (processor.modmain.getChildWithName ("M_F0_")["M_F0_w0"])) << "one at a time";
}
