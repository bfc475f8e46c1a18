/*
 * Drives rack units through drops, deletion, minimising and power clicks, and checks that the unit
 * order, the chain string and the state tree agree afterwards. Each test loads a chain string and
 * then looks units up in content by index. In the string a unit is its index plus one, followed by
 * a digit that turns from 0 to 1 when the unit is minimised: 90 is unit 8, and 91 the same unit
 * narrowed. Some effects arrive through the message loop, so the tests settle or pump messages
 * before they read the results.
 */
#include "tests/gui/modulation/ModRackFixture.h"
#include "tests/support/MessagePump.h"

namespace
{
class UnitInRackTest : public ModRackFixture
{
protected:
    // Carries the description alone, with no source component and a position at the origin, so the
    // target has to find the dragged unit from the text.
    juce::DragAndDropTarget::SourceDetails unitDrag (const juce::String& description)
    {
        return { description, nullptr, {} };
    }
};
} // namespace

TEST_F (UnitInRackTest, ADropMovesTheDraggedUnitToTheTargetsPlace)
{
    struct Case
    {
        const char* description;
        int target;
        std::vector<int> order;
        const char* chain;
    };
    // Dropping 0 on 12 takes it out of {0, 8, 12} and puts it last, where 12 stood; dropping 12 on
    // 0 puts it first.
    const Case cases[] {
        { "0_panel", 12, { 8, 12, 0 }, "MOD:90 130 10" },
        { "12_panel", 0, { 12, 0, 8 }, "MOD:130 10 90" },
        { "_panel", 12, { 8, 12, 0 }, "MOD:90 130 10" }, // no number reads as unit 0
    };

    for (const auto& c : cases)
    {
        load ("MOD:10 90 130");
        auto* target = content.findUnit (c.target);
        ASSERT_TRUE (target->isInterestedInDragSource (unitDrag (c.description))) << c.description;
        target->itemDropped (unitDrag (c.description));
        EXPECT_EQ (places(), c.order) << c.description;
        EXPECT_EQ (chain(), c.chain) << c.description;
    }

    // A rack of one unit keeps its order and writes its string again.
    load ("MOD:10");
    // The trailing space marks the stored string, so a drop that wrote nothing would leave "MOD:10
    // " and fail the check below.
    processor.modmain.setProperty ("M_Z0_b0", "MOD:10 ", nullptr);
    content.findUnit (0)->itemDropped (unitDrag ("8_panel"));
    EXPECT_EQ (places(), (std::vector<int> { 0 }));
    EXPECT_EQ (chain(), "MOD:10");
}

TEST_F (UnitInRackTest, DeleteThisModuleRemovesTheUnitAsOneUndoStep)
{
    load ("MOD:10 90 130");
    content.findUnit (8)->handleUnitMenuResult (KwRackUnitPanelBase::deleteMenuId);
    settle();

    EXPECT_EQ (places(), (std::vector<int> { 0, 12 }));
    EXPECT_EQ (chain(), "MOD:10 130");
    EXPECT_FALSE (processor.modmain.getChildWithName ("M_B0_").isValid());

    // One undo has to restore the tree, the order and the string together, so the removal may not
    // be split over several transactions.
    undoRedo (false);
    EXPECT_EQ (places(), (std::vector<int> { 0, 8, 12 }));
    expectRackAgrees ("after undo");
}

TEST_F (UnitInRackTest, MinimiseClickNarrowsTheUnitAndTheChainStringFollows)
{
    load ("MOD:10 90");
    auto* unit = content.findUnit (8);
    const int fullWidth = unit->getWidth();

    unit->minimiseButton.triggerClick();
    // triggerClick is asynchronous, so the message loop runs until the toggle flips, for at most
    // two seconds.
    ASSERT_TRUE (MessagePump::runUntil ([unit] { return unit->minimiseButton.getToggleState(); }, 2000));
    EXPECT_LT (unit->getWidth(), fullWidth);

    settle();
    EXPECT_EQ (chain(), "MOD:10 91");
    EXPECT_TRUE (static_cast<bool> (processor.modmain.getChildWithName ("M_B0_")["M_B0_z0"]));
}

TEST_F (UnitInRackTest, EveryKindFollowsItsPowerKeyThroughUndoRedoAndStateChanges)
{
    // One unit of each kind; every kind disables its lane slot while off.
    const std::vector<int> units { 0, 8, 12, 16, 24, 28, 32, 48, 52 };
    load ("MOD:10 90 130 170 250 290 330 490 530");
    ASSERT_EQ (places(), units);

    struct Step
    {
        const char* what;
        bool on;
    };
    // Each step starts where the last one ended: the click leaves the key off, undo turns it on,
    // redo off, and the direct write on again.
    const Step steps[] { { "undo", true }, { "redo", false }, { "state", true } };

    for (int id : units)
    {
        auto* unit = content.findUnit (id);
        const juce::Identifier key (unit->keyPrefix + "a0");
        unit->deferredUpdatePowerState();
        ASSERT_TRUE (unit->ctrlSeqTarget.isEnabled()) << id;

        // A click is one undo step and applies at once.
        undo.beginNewTransaction();
        unit->powerButton.setToggleState (false, juce::sendNotification);
        ASSERT_FALSE (static_cast<bool> (unit->unitTree[key])) << id;
        EXPECT_FALSE (unit->ctrlSeqTarget.isEnabled()) << id;

        for (const auto& step : steps)
        {
            // This write bypasses the undo manager, like a state change that comes from outside
            // the button.
            if (juce::String (step.what) == "state")
                unit->unitTree.setProperty (key, step.on, nullptr);
            else
                undoRedo (juce::String (step.what) == "redo");

            // The panel must survive undo and redo, because the checks below go on using the same
            // raw pointer.
            ASSERT_EQ (content.findUnit (id), unit) << id << ' ' << step.what;
            ASSERT_EQ (static_cast<bool> (unit->unitTree[key]), step.on) << id << ' ' << step.what;
            EXPECT_EQ (unit->powerButton.getToggleState(), step.on) << id << ' ' << step.what;

            // The button hears of the key asynchronously; the controls follow then.
            EXPECT_TRUE (MessagePump::runUntil ([unit, &step] { return unit->ctrlSeqTarget.isEnabled() == step.on; }, 1000))
                << id << ' ' << step.what;
        }
    }
}
