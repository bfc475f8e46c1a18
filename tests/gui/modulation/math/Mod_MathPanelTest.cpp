/*
 * Tests a math unit's three source slots, its sliders and operators, and how they behave under
 * power, undo and presets. A drop on a slot stores a source number under that slot's key in the
 * unit's tree, and the slot derives its label and colour from the stored number. Where a test
 * changes the tree directly or by undo, it calls refreshDisplay() or updatePowerState() itself
 * before reading what is shown.
 */
#include "gui/modulation/math/Mod_MathPanel.h"
#include "tests/gui/modulation/ModRackFixture.h"
#include "tests/support/MessagePump.h"

namespace
{
/** A rack holding math unit 52, as the editor builds it after a load. */
class MathPanelTest : public ModRackFixture
{
protected:
    void SetUp() override { load ("MOD:530"); }

    Mod_MathPanel& math()
    {
        auto* mathPanel = dynamic_cast<Mod_MathPanel*> (content.findUnit (52));
        EXPECT_NE (mathPanel, nullptr);
        return *mathPanel;
    }

    // A key missing from the tree reads as 0.0, the same as an empty slot.
    double value (const char* key) { return math().unitTree["M_J0_" + juce::String (key)]; }

    // Only the name is filled in, with no source component, so a slot has to judge a drag by its
    // description alone.
    static juce::DragAndDropTarget::SourceDetails drag (const juce::String& name)
    {
        return { juce::var (name), nullptr, {} };
    }

    static juce::Colour textColour (ModMathSourcePanel& slot) { return slot.getTextShape().getFill().colour; }
};
} // namespace

TEST_F (MathPanelTest, DroppedSourcesAreStoredAndShownByTheirShortLabelInTheirKindsColour)
{
    auto& slot = math().sources[0];
    // Gives the text an area to be laid out in, as its path is checked below.
    slot.setSize (120, 40);

    struct Case
    {
        const char* name;
        bool interested;
        double stored;
        const char* shown;
        juce::uint32 colour;
    };
    // The cases run in order on one slot and build on each other: the last two expect the 52 and
    // "4" left by "GATESEQ4". Sources share one numbering across all kinds, while the label counts
    // within the kind, so "XY4" is stored as 20 and shown as "Y2".
    const Case cases[] {
        { "LFO1", true, 1.0, "1", 0xff17b06e },
        { "XY4", true, 20.0, "Y2", 0xffe39d98 },      // the XY colour times 0.9090909, brightened
        { "GATESEQ4", true, 52.0, "4", juce::Colour (0xff2cb4ad).brighter (0.1f).getARGB() },
        { "MATH1", true, 52.0, "4", juce::Colour (0xff2cb4ad).brighter (0.1f).getARGB() }, // a gesture, ignored
        { "tsq1", false, 52.0, "4", juce::Colour (0xff2cb4ad).brighter (0.1f).getARGB() },
    };

    for (const auto& c : cases)
    {
        const auto details = drag (c.name);
        // Interest and acceptance are separate: "MATH1" is of interest, yet dropping it leaves the
        // stored value alone, while "tsq1" is turned away at once.
        EXPECT_EQ (slot.isInterestedInDragSource (details), c.interested) << c.name;
        if (c.interested)
            slot.itemDropped (details);

        EXPECT_EQ (value ("c0"), c.stored) << c.name;
        EXPECT_EQ (slot.getShownText(), c.shown) << c.name;
        EXPECT_EQ (textColour (slot), juce::Colour (c.colour)) << c.name;
        EXPECT_FALSE (slot.getTextShape().getPath().isEmpty()) << c.name;
    }

    // Each drop is an undoable write of the slot's key, and the slot follows the undo.
    undo.beginNewTransaction();
    slot.itemDropped (drag ("RND2"));
    EXPECT_EQ (value ("c0"), 10.0);
    undo.undo();
    // The undo changes only the tree at first; this makes the slot read its key again.
    slot.refreshDisplay();
    EXPECT_EQ (slot.getShownText(), "4");

    slot.clearButton.triggerClick();
    MessagePump::deliverPending();
    // 0 stands for no source and is shown as "--" in grey.
    EXPECT_EQ (value ("c0"), 0.0);
    EXPECT_EQ (slot.getShownText(), "--");
    EXPECT_EQ (textColour (slot), juce::Colour (0xff606060).brighter (0.1f));
}

TEST_F (MathPanelTest, AStoredMathSourceShowsItsLabelInGrey)
{
    auto& unit = math();
    // Written straight to the tree because a drop of a math source is ignored. "c0", "d0" and "e0"
    // belong to slots 0, 1 and 2, so this sets the second slot.
    unit.unitTree.setProperty ("M_J0_d0", 54.0, nullptr);
    auto& slot = unit.sources[1];
    slot.refreshDisplay();
    EXPECT_EQ (slot.getShownText(), "2");
    // The same grey as an empty slot, so only the label tells the two apart.
    EXPECT_EQ (textColour (slot), juce::Colour (0xff606060).brighter (0.1f));
}

TEST_F (MathPanelTest, PowerOffRefusesDropsAndHidesTheLabelsButKeepsTheSources)
{
    auto& unit = math();
    unit.sources[2].itemDropped (drag ("ENV3"));
    unit.unitTree.setProperty ("M_J0_a0", false, nullptr);
    // The tree write alone is not waited for; this applies the stored power to the controls at
    // once.
    unit.updatePowerState();

    for (auto& slot : unit.sources)
    {
        EXPECT_FALSE (slot.isInterestedInDragSource (drag ("LFO2")));
        EXPECT_FALSE (slot.getTextShape().isVisible());
    }
    for (auto* control : std::initializer_list<juce::Component*> { &unit.smoothSlider, &unit.levelSlider, &unit.operators[0],
                                                                   &unit.operators[1], &unit.ctrlSeqTarget })
        EXPECT_FALSE (control->isEnabled());
    // The handle is the exception and can still be dragged while the unit is off.
    EXPECT_TRUE (unit.dragHandle.isEnabled());
    // Hiding the label must not clear the slot, or switching on again could not bring "ENV3",
    // number 15, back.
    EXPECT_EQ (value ("e0"), 15.0);

    unit.unitTree.setProperty ("M_J0_a0", true, nullptr);
    unit.updatePowerState();
    EXPECT_TRUE (unit.sources[2].getTextShape().isVisible());
    EXPECT_TRUE (unit.sources[2].isInterestedInDragSource (drag ("LFO2")));
}

TEST_F (MathPanelTest, TextsHandleAndLaneSlot)
{
    auto& unit = math();
    EXPECT_EQ (unit.smoothSlider.getTextFromValue (0.5), "50%");
    EXPECT_EQ (unit.smoothSlider.getTextFromValue (0.0), "0%");
    EXPECT_EQ (unit.levelSlider.getTextFromValue (1.0), "100");
    EXPECT_EQ (unit.dragHandle.getSourceName(), "MATH1");
    EXPECT_TRUE (unit.dragHandle.isVisible());
    EXPECT_TRUE (unit.ctrlSeqTarget.isVisible());
    EXPECT_TRUE (unit.presetsEnabled);
}

TEST_F (MathPanelTest, AMathPresetRestoresSourcesLevelsAndOperators)
{
    auto& unit = math();
    unit.unitTree.setProperty ("M_J0_c0", 3.0, nullptr);
    unit.unitTree.setProperty ("M_J0_i0", 0.25, nullptr);
    unit.unitTree.setProperty ("M_J0_f0", 2.0, nullptr);
    // Goes through the XML form, where properties become text, so the checks below also cover
    // their conversion back to numbers.
    const auto preset = juce::ValueTree::fromXml (unit.createUnitPreset ("p"));

    // Puts defaults in between, so that the values found afterwards can only come from the preset.
    unit.resetToDefaults();
    EXPECT_EQ (value ("c0"), 0.0);
    EXPECT_EQ (value ("i0"), 1.0);

    unit.applyUnitPreset (preset);
    EXPECT_EQ (value ("c0"), 3.0);
    EXPECT_EQ (value ("i0"), 0.25);
    EXPECT_EQ (value ("f0"), 2.0);
    unit.sources[0].refreshDisplay();
    EXPECT_EQ (unit.sources[0].getShownText(), "3");
}
