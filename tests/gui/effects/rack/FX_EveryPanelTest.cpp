#include "dsp/effects/model/FxFields.h"
#include "gui/rack/AddComp.h"
#include "tests/support/DecimalCommaLocale.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"

/** What every effect panel of the factory table does, each row checked the same way. Panel
    tests add what is particular to a panel. */

namespace
{
using EveryEffectPanelTest = FxRackFixture;

bool isTitleStripPart (const FX_UnitPanelBase& panel, const juce::Component* child)
{
    return child == &panel.powerButton || child == &panel.minimiseButton || child == &panel.titleLabel
           || child == &panel.dragHandle || child == &panel.pathGroup || child == &panel.ctrlSeqTarget;
}

/** Controls a user can work: drawings and captions are none. */
bool isControl (juce::Component* child)
{
    if (dynamic_cast<juce::Drawable*> (child) != nullptr)
        return false;

    auto* label = dynamic_cast<juce::Label*> (child);
    return label == nullptr || label->isEditable();
}

std::vector<juce::Component*> bodyChildren (const FX_UnitPanelBase& panel)
{
    std::vector<juce::Component*> body;
    for (auto* child : panel.getChildren())
        if (! isTitleStripPart (panel, child))
            body.push_back (child);
    return body;
}

/** The main filter binds Power and its type to the editor's host parameters and replaces the
    unit presets; its own test checks those inside an editor. */
bool bindsPowerInTheUnitTree (int type)
{
    return type != 0;
}

/** The scope is made only inside an editor, which the rig's rack is not in; its own test
    checks it in a rack inside an editor. */
bool hasPanelInTheRigsRack (int type)
{
    return type != 37;
}

/** Calls f with each panel that binds Power in its unit tree, made by the factory and attached
    alone to the emptied effect tree. */
template <typename Function>
void forEachPanelAlone (FxPanelRig& rig, Function&& f)
{
    for (const auto& entry : FxUnitPanelFactory::entries())
    {
        if (! bindsPowerInTheUnitTree (entry.type))
            continue;

        rig.fxTree.removeAllChildren (nullptr);
        auto panel = rig.attachAlone (entry.type);
        ASSERT_NE (panel, nullptr) << entry.type;
        f (entry.type, *panel);
    }
}

/** Each row's chain token, type + 1 and a 0 flag. */
juce::String tokenOf (int type)
{
    return juce::String ((type + 1) * 10);
}
} // namespace

TEST_F (EveryEffectPanelTest, AttachingOnAnEmptyTreeCreatesTheUnitTreeWithoutAnUndoStep)
{
    for (const auto& entry : FxUnitPanelFactory::entries())
    {
        if (! bindsPowerInTheUnitTree (entry.type))
            continue;

        fxTree.removeAllChildren (nullptr);
        undoManager.clearUndoHistory();

        auto panel = attachAlone (entry.type);
        ASSERT_NE (panel, nullptr) << entry.type;
        EXPECT_EQ (panel->unitId, entry.type);
        EXPECT_EQ (panel->keyPrefix, panel->prefixTable->fxPrefix (entry.type));

        const auto tree = fxTree.getChildWithName (panel->keyPrefix);
        ASSERT_TRUE (tree.isValid()) << entry.type;
        EXPECT_EQ (tree, panel->unitTree) << entry.type;
        EXPECT_GT (tree.getNumProperties(), 3) << entry.type;

        for (int i = 0; i < tree.getNumProperties(); ++i)
            EXPECT_TRUE (tree.getPropertyName (i).toString().startsWith (panel->keyPrefix))
                << entry.type << " " << tree.getPropertyName (i).toString();

        for (const char* key : { "a0", "z0" })
            EXPECT_TRUE (tree.hasProperty (panel->keyPrefix + key)) << entry.type << " " << key;

        EXPECT_FALSE (undoManager.canUndo()) << entry.type;
    }
}

TEST_F (EveryEffectPanelTest, APanelWritesOnlyKeysOfItsTypesTableAtTheirDefaults)
{
    int tabled = 0;
    forEachPanelAlone (*this, [&] (int type, FX_UnitPanelBase& panel)
    {
        if (! FxFields::hasTable (type))
            return;

        ++tabled;
        const auto tree = panel.unitTree;
        for (int i = 0; i < tree.getNumProperties(); ++i)
        {
            const auto key = tree.getPropertyName (i).toString();
            EXPECT_TRUE (FxDataHandler::isNumberKey (key)) << key;

            // A field's value key starts at the field's default; slots, lane and minimise at 0, the
            // scope's zoom (the display's own) at 1, the modulated delay's disabled fourth knob at 0.8.
            const auto* f = key.length() == 7 && key[6] == '0' ? FxFields::fieldOfLetter (type, key[5]) : nullptr;
            const bool zoom = type == FxFields::scopeType && key.endsWith ("d0");
            const bool unusedKnob = type == 4 && key.endsWith ("_s0");
            const double expected = f != nullptr ? static_cast<double> (f->defaultValue)
                                    : zoom       ? 1.0
                                    : unusedKnob ? 0.8
                                                 : 0.0;
            EXPECT_EQ (static_cast<double> (tree[key]), static_cast<double> (static_cast<float> (expected))) << key;
        }

        // Every field of the table is bound, but one no control writes (never in a preset).
        for (const auto& f : FxFields::sections[static_cast<size_t> (type)])
            EXPECT_EQ (tree.hasProperty (juce::String (panel.keyPrefix) + f.letter + "0"), f.inPreset) << type << " " << f.letter;
    });
    EXPECT_GT (tabled, 0);
}

TEST_F (EveryEffectPanelTest, PresetsLeaveThePowerChainMinimiseAndSlotKeysAlone)
{
    forEachPanelAlone (*this, [] (int type, FX_UnitPanelBase& panel)
    {
        for (const char* key : { "a0", "b0", "z0", "z1" })
            EXPECT_TRUE (panel.commonKeys.contains (key)) << type << " " << key;

        // A preset naming every key of the unit, each with a value it does not hold and that
        // every control takes as it is.
        auto tree = panel.unitTree;
        const auto before = tree.createCopy();
        juce::ValueTree preset ("Preset");
        for (int i = 0; i < tree.getNumProperties(); ++i)
        {
            const auto key = tree.getPropertyName (i).toString();
            const bool zero = static_cast<double> (tree[key]) == 0.0;
            preset.setProperty (key.substring (panel.keyPrefix.length()), zero ? 1.0 : 0.0, nullptr);
        }

        panel.applyUnitPreset (preset);

        for (int i = 0; i < tree.getNumProperties(); ++i)
        {
            const auto key = tree.getPropertyName (i).toString();
            const auto suffix = key.substring (panel.keyPrefix.length());
            const bool kept = tree[key] == before[key];
            EXPECT_EQ (kept, panel.commonKeys.contains (suffix)) << type << " " << key;
        }
    });
}

TEST_F (EveryEffectPanelTest, EveryFractionOfAPresetWrittenUnderADecimalCommaLoadsAsItsNumber)
{
    KW_SWITCH_TO_DECIMAL_COMMA (locale);

    forEachPanelAlone (*this, [] (int type, FX_UnitPanelBase& panel)
    {
        // Every key, as the unit preset writer wrote it under a decimal-comma C++ global
        // locale. The tree is read before any control hears of it.
        auto tree = panel.unitTree;
        juce::ValueTree preset ("Preset");
        for (int i = 0; i < tree.getNumProperties(); ++i)
            preset.setProperty (tree.getPropertyName (i).toString().substring (panel.keyPrefix.length()), 0.375, nullptr);

        const auto written = preset.createXml();
        ASSERT_TRUE (written->getAttributeValue (0).startsWith ("0,375")) << written->toString();

        panel.applyUnitPreset (juce::ValueTree::fromXml (*written));

        for (int i = 0; i < tree.getNumProperties(); ++i)
        {
            const auto key = tree.getPropertyName (i).toString();
            if (! panel.commonKeys.contains (key.substring (panel.keyPrefix.length())))
            {
                EXPECT_EQ (static_cast<double> (tree[key]), 0.375) << type << " " << key;
            }
        }
    });
}

TEST_F (EveryEffectPanelTest, PowerOffDisablesEveryBodyControlAndTheLaneSlot)
{
    for (const auto& entry : FxUnitPanelFactory::entries())
    {
        if (! bindsPowerInTheUnitTree (entry.type) || ! hasPanelInTheRigsRack (entry.type))
            continue;

        load ("FX:10 " + tokenOf (entry.type));
        auto* panel = content().findUnit (entry.type);
        ASSERT_NE (panel, nullptr) << entry.type;

        for (const bool on : { false, true })
        {
            // Power follows its key however it changes; the update is the one the panel posts.
            panel->unitTree.setProperty (panel->keyPrefix + "a0", on, nullptr);
            MessagePump::deliverPending();
            panel->deferredUpdatePowerState();

            EXPECT_EQ (panel->powerButton.getToggleState(), on) << entry.type;
            EXPECT_EQ (panel->ctrlSeqTarget.isEnabled(), on) << entry.type;

            // Off, no control can be worked; on, the panel's own rules decide (some controls
            // stay disabled for other reasons), but the body is usable again.
            int usable = 0;
            for (auto* child : bodyChildren (*panel))
            {
                if (! isControl (child))
                    continue;

                const bool workable = child->isEnabled() && child->isVisible();
                usable += workable ? 1 : 0;
                if (! on)
                {
                    EXPECT_FALSE (workable) << entry.type << " " << typeid (*child).name();
                }
            }

            if (on)
            {
                EXPECT_GT (usable, 0) << entry.type;
            }

            EXPECT_TRUE (panel->powerButton.isEnabled()) << entry.type;
            EXPECT_TRUE (panel->minimiseButton.isEnabled()) << entry.type;
        }
    }
}

TEST_F (EveryEffectPanelTest, MinimisedPanelsLayOutTheTitleStripOnly)
{
    for (const auto& entry : FxUnitPanelFactory::entries())
    {
        // Never laid out in full: the body keeps empty bounds.
        auto fresh = FxUnitPanelFactory::create (entry.type, &fxData, &scopeFifo);
        ASSERT_NE (fresh, nullptr) << entry.type;
        fresh->minimiseButton.setToggleState (true, juce::dontSendNotification);
        fresh->setSize (24, 171);

        EXPECT_FALSE (fresh->powerButton.getBounds().isEmpty()) << entry.type;
        for (auto* child : bodyChildren (*fresh))
            EXPECT_TRUE (child->getBounds().isEmpty()) << entry.type << " " << typeid (*child).name();

        // Laid out in full first: minimising leaves the body where it was.
        auto panel = attachAlone (entry.type);
        std::vector<juce::Rectangle<int>> full;
        for (auto* child : bodyChildren (*panel))
            full.push_back (child->getBounds());

        panel->minimiseButton.setToggleState (true, juce::dontSendNotification);
        panel->setSize (24, 171);

        const auto body = bodyChildren (*panel);
        for (size_t i = 0; i < body.size(); ++i)
            EXPECT_EQ (body[i]->getBounds(), full[i]) << entry.type << " " << typeid (*body[i]).name();

        fxTree.removeAllChildren (nullptr);
    }
}

TEST_F (EveryEffectPanelTest, APanelDeletedRightAfterAttachingOutlivesItsDeferredPowerUpdate)
{
    for (const auto& entry : FxUnitPanelFactory::entries())
    {
        auto panel = attachAlone (entry.type);
        ASSERT_NE (panel, nullptr) << entry.type;
        panel.reset();
    }

    // A witness attached last, switched off in the state: once its own deferred update has
    // disabled it, every update posted before it has come due and found its panel gone.
    auto witness = FxUnitPanelFactory::create (FxUnitPanelFactory::entries().back().type, &fxData);
    ASSERT_NE (witness, nullptr);
    fxTree.removeAllChildren (nullptr);
    juce::ValueTree stored (witness->keyPrefix);
    stored.setProperty (witness->keyPrefix + "a0", false, nullptr);
    fxTree.appendChild (stored, nullptr);

    witness->setSize (300, 160);
    witness->attachToState (fxTree, &binder);
    EXPECT_TRUE (witness->ctrlSeqTarget.isEnabled());
    EXPECT_TRUE (MessagePump::runUntil ([&] { return ! witness->ctrlSeqTarget.isEnabled(); }, 5000));
}

TEST_F (EveryEffectPanelTest, RackPowerDisablesEveryPanelAndKeepsTheSlots)
{
    juce::StringArray tokens;
    for (const auto& entry : FxUnitPanelFactory::entries())
        if (hasPanelInTheRigsRack (entry.type))
            tokens.add (tokenOf (entry.type));

    load ("FX:10 " + tokens.joinIntoString (" "));

    for (const bool on : { false, true })
    {
        rack().sidePanel.powerButton.setToggleState (on, juce::sendNotificationSync);
        EXPECT_EQ (static_cast<bool> (fxTree["F_Z0_a0"]), on);
        rack().sidePanel.updateRackPower();

        for (const auto& entry : FxUnitPanelFactory::entries())
            if (hasPanelInTheRigsRack (entry.type))
            {
                EXPECT_EQ (content().findUnit (entry.type)->isEnabled(), on) << entry.type;
            }

        for (int i = 0; i < content().getNumInsertSlots(); ++i)
            EXPECT_TRUE (content().getInsertSlot (i)->isVisible()) << i;
    }
}
