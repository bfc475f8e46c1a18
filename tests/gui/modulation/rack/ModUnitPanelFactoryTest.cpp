/*
 * Builds single unit panels without a rack around them and checks their identity, their binding to
 * the state tree, their reset and their power state. The factory picks the kind from the unit
 * index, and attachToState then either adds a child tree named after the unit's key prefix or
 * adopts one that is already stored. Undo manager, binder and parent tree come from one small
 * struct, so a test can change the tree directly and watch the controls, or the other way round.
 */
#include "gui/controls/StateBinder.h"
#include "gui/modulation/rack/ModUnitPanelFactory.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
// What a unit binds to. Tests declare it before their units, so the units are destroyed first,
// while binder and tree still exist.
struct Rack
{
    Rack() { binder.undoManager = &undo; }

    // The index must belong to a unit, because the factory returns null for others and the result
    // is used unchecked.
    std::unique_ptr<Mod_UnitPanelBase> attach (int unitIndex)
    {
        auto panel = ModUnitPanelFactory::create (unitIndex, nullptr);
        panel->attachToState (tree, &binder);
        return panel;
    }

    juce::UndoManager undo;
    StateBinder binder;
    juce::ValueTree tree { "modmain" };
};
} // namespace

TEST (ModUnitPanelFactory, EachKindTakesItsOwnIdentity)
{
    struct Case
    {
        int index;
        const char* title;
        juce::uint32 colour;
        const char* extension;
        float width;
        bool presets;
        const char* prefix;
    };
    // Title and prefix both follow from the place within the kind: index 10 is the third unit from
    // 8 on, hence RND3 and "M_B2_". Macro panels hold four each, so index 41 starts at the fifth
    // macro and its prefix is "M_H4_".
    const Case cases[] {
        { 0, "LFO1", 0xff00502d, ".mlfo", 0.75377f, true, "M_A0_" },
        { 7, "LFO8", 0xff00502d, ".mlfo", 0.75377f, true, "M_A7_" },
        { 10, "RND3", 0xff765b00, ".mrnd", 0.8190955f, true, "M_B2_" },
        { 12, "ENV1", 0xff64162a, ".menvf", 0.75f, true, "M_C0_" },
        { 19, "XY4", 0xff7c514e, ".mxy", 0.7f, true, "M_D3_" },
        { 24, "STPSQ1", 0xff452c4d, ".mstpsq", 1.38f, true, "M_E0_" },
        { 31, "SHAPER4", 0xff3c6274, ".mshpr", 1.256281f, true, "M_F3_" },
        { 33, "2DLFO2", 0xff4f6126, ".m2dlfo", 0.944724f, true, "M_G1_" },
        { 40, "MCR1-4", 0xff7d4014, ".mmacr", 0.7135678f, false, "M_H0_" },
        { 41, "MCR5-8", 0xff7d4014, ".mmacr", 0.7135678f, false, "M_H4_" },
        { 50, "GATESQ3", 0xff145552, ".mgtsq", 0.82f, true, "M_I2_" },
        { 55, "MATH4", 0xff65615a, ".mmath", 0.6f, true, "M_J3_" },
    };

    for (const auto& c : cases)
    {
        auto panel = ModUnitPanelFactory::create (c.index, nullptr);
        ASSERT_NE (panel, nullptr) << c.index;
        EXPECT_EQ (panel->titleLabel.getText(), c.title);
        EXPECT_EQ (panel->unitColour, juce::Colour (c.colour)) << c.title;
        EXPECT_EQ (panel->unitPresetExtension, c.extension);
        EXPECT_EQ (panel->getWidthFactor(), c.width) << c.title;
        EXPECT_EQ (panel->presetsEnabled, c.presets) << c.title;
        EXPECT_EQ (panel->keyPrefix, c.prefix);
        // The unit has not been attached here, so its tree must carry its type from creation on.
        EXPECT_EQ (panel->unitTree.getType().toString(), c.prefix);
        EXPECT_EQ (panel->titleLabel.getProperties()["bgcolor"].toString(), juce::Colour (c.colour).toString());
    }

    // Besides -1 and 56, just outside the range, these are the first and last indexes of the gaps
    // between kinds: 20 to 23, 36 to 39 and 42 to 47.
    for (int index : { -1, 20, 23, 36, 39, 42, 47, 56 })
    {
        EXPECT_EQ (ModUnitPanelFactory::create (index, nullptr), nullptr) << index;
        EXPECT_FALSE (ModUnitPanelFactory::hasUnit (index));
    }
}

TEST (ModUnitPanelFactory, NewUnitAddsItsTreeAsOneUndoableStepAndBindsItsKeys)
{
    Rack rack;
    rack.undo.beginNewTransaction();
    auto unit = rack.attach (2);

    auto tree = rack.tree.getChildWithName ("M_A2_");
    ASSERT_TRUE (tree.isValid());
    EXPECT_EQ (unit->unitTree, tree);
    EXPECT_TRUE (static_cast<bool> (tree["M_A2_a0"]));
    EXPECT_FALSE (static_cast<bool> (tree["M_A2_z0"]));
    EXPECT_EQ (static_cast<double> (tree["M_A2_0"]), 0.0);
    EXPECT_TRUE (unit->ctrlSeqTarget.isVisible());

    // The controls write through the undo manager.
    unit->powerButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (static_cast<bool> (tree["M_A2_a0"]));
    // Written without the undo manager, so this adds nothing to the history that is undone below.
    tree.setProperty ("M_A2_0", 5.0, nullptr);
    EXPECT_EQ (unit->ctrlSeqTarget.getLane(), 5);

    // Two undos must be enough to take back both the power write and the adding of the tree.
    rack.undo.undo();
    rack.undo.undo();
    EXPECT_FALSE (rack.tree.getChildWithName ("M_A2_").isValid());
}

TEST (ModUnitPanelFactory, RebuiltUnitAdoptsItsStoredTreeWithoutWriting)
{
    Rack rack;
    juce::ValueTree stored ("M_H4_");
    // All three values differ from what a new unit gets, so a unit that wrote its defaults would
    // be noticed. The null undo manager keeps the history empty for the check below.
    stored.setProperty ("M_H4_a0", false, nullptr).setProperty ("M_H4_z0", true, nullptr).setProperty ("M_H4_0", 3.0, nullptr);
    rack.tree.appendChild (stored, nullptr);

    auto unit = rack.attach (41);
    EXPECT_EQ (unit->unitTree, stored);
    EXPECT_FALSE (unit->powerButton.getToggleState());
    EXPECT_TRUE (unit->minimiseButton.getToggleState());
    EXPECT_EQ (unit->ctrlSeqTarget.getLane(), 3);
    EXPECT_FALSE (rack.undo.canUndo());
    // A second child would mean that the unit had added its own tree beside the stored one.
    EXPECT_EQ (rack.tree.getNumChildren(), 1);
}

TEST (ModUnitPanelFactory, InitialiseRestoresPowerMinimiseAndLaneAsOneStep)
{
    Rack rack;
    auto unit = rack.attach (52);
    auto tree = unit->unitTree;
    tree.setProperty ("M_J0_a0", false, nullptr).setProperty ("M_J0_z0", true, nullptr).setProperty ("M_J0_0", 7.0, nullptr);
    // Attaching left its own entries in the history; without them, the final canUndo check speaks
    // for the reset alone.
    rack.undo.clearUndoHistory();

    rack.undo.beginNewTransaction();
    unit->resetToDefaults();
    // Reading the switches as numbers lets the check pass whether the reset stores them as bool or
    // as number.
    EXPECT_EQ (static_cast<double> (tree["M_J0_a0"]), 1.0);
    EXPECT_EQ (static_cast<double> (tree["M_J0_z0"]), 0.0);
    EXPECT_EQ (static_cast<double> (tree["M_J0_0"]), 0.0);

    rack.undo.undo();
    EXPECT_EQ (static_cast<double> (tree["M_J0_0"]), 7.0);
    EXPECT_FALSE (rack.undo.canUndo());
}

TEST (ModUnitPanelFactory, PowerStateFollowsTheToggle)
{
    Rack rack;
    auto unit = rack.attach (8);

    // Changes the toggle silently, so the controls are brought into line by the direct call that
    // follows.
    unit->powerButton.setToggleState (false, juce::dontSendNotification);
    unit->deferredUpdatePowerState();
    EXPECT_FALSE (unit->dragHandle.isEnabled());

    // A click updates at once, before the deferred update comes.
    unit->powerButton.triggerClick();
    // The toggle was off, so the click turns it on; it arrives asynchronously and needs the
    // message loop.
    EXPECT_TRUE (MessagePump::runUntil ([&unit] { return unit->dragHandle.isEnabled(); }, 2000));
    EXPECT_TRUE (unit->powerButton.getToggleState());
}
