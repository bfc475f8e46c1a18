/*
 * Drives a formant unit in a rack and checks that Morph swaps two sets of controls in one panel: a
 * single vowel knob, or the vowel selectors with the morph amount and slots. The set on show
 * follows the F_D3_g0 key, whether a click, undo, redo or a direct tree write changed it. Tree
 * changes may reach the controls through the message queue, so tests pump it before they look. The
 * last case checks the vowel names without a panel.
 */
#include "gui/effects/units/filter/FX_VowelPnl.h"
#include "gui/effects/parts/FxValueTexts.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/PropertyWriteLog.h"

#include <algorithm>

namespace
{
juce::String shownText (juce::Slider& slider)
{
    return slider.getTextFromValue (slider.getValue());
}

/** A formant panel in the rack, laid out at its width in a 181-pixel rack, its deferred power
    update delivered. */
class VowelPanelTest : public FxRackFixture
{
protected:
    // Loading comes first because the panel has to exist before it can be looked up. Posted
    // messages are then delivered and the power update is run by hand, so each test starts from a
    // settled panel.
    VowelPanelTest()
    {
        load ("FX:10 190");
        MessagePump::deliverPending();
        panel().deferredUpdatePowerState();
    }

    // Asks the rig for the panel on each call instead of keeping a reference, and is valid only
    // after a load.
    FX_VowelPnl& panel() { return FxPanelRig::panel<FX_VowelPnl> (18); }

    // True only if the whole morph set is visible and the vowel knob is hidden. A half-switched
    // panel fails both this and normalShown, which is why the tests use two predicates and not one
    // with its negation.
    bool morphShown()
    {
        auto& p = panel();
        const bool selectors = std::all_of (p.vowelSelectors.begin(), p.vowelSelectors.end(),
                                            [] (const juce::Slider& s) { return s.isVisible(); });
        return selectors && p.morphAmount.isVisible() && p.morphSlots.isVisible() && ! p.vowelKnob.isVisible();
    }

    bool normalShown()
    {
        auto& p = panel();
        const bool noSelector = std::none_of (p.vowelSelectors.begin(), p.vowelSelectors.end(),
                                              [] (const juce::Slider& s) { return s.isVisible(); });
        return noSelector && ! p.morphAmount.isVisible() && ! p.morphSlots.isVisible() && p.vowelKnob.isVisible();
    }

    /** A user's click on Morph: one undoable step. */
    void clickMorph()
    {
        // A new transaction keeps this click apart from earlier edits, so a single undo reverts
        // Morph and nothing else.
        undoManager.beginNewTransaction();
        // The synchronous notification runs the listeners before returning, so the key can be read
        // straight after the click.
        panel().morphToggle.setToggleState (! panel().morphToggle.getToggleState(), juce::sendNotificationSync);
    }

    juce::var key (const char* suffix) { return panel().unitTree[juce::Identifier (juce::String ("F_D3_") + suffix)]; }
};
} // namespace

TEST_F (VowelPanelTest, AFreshUnitShowsTheVowelKnobAndMorphShowsThreeVowels)
{
    auto& p = panel();
    const auto bounds = p.vowelKnob.getBounds();
    // createCopy is deep, so these values stay as they were while the clicks below change the live
    // tree.
    const auto values = p.unitTree.createCopy();
    EXPECT_TRUE (normalShown());
    EXPECT_EQ (shownText (p.vowelKnob.slider), "A");
    EXPECT_EQ (shownText (p.knobs[FX_VowelPnl::smoothKnob].slider), "50 %");
    EXPECT_EQ (shownText (p.knobs[FX_VowelPnl::gainKnob].slider), "0 dB");
    EXPECT_EQ (shownText (p.knobs[FX_VowelPnl::mixKnob].slider), "100 %");
    EXPECT_EQ (p.vowelModeButton.getCurrentIndex(), 0);
    EXPECT_TRUE (p.vowelModeButton.getButton (0).getToggleState());
    EXPECT_EQ (p.vowelModeButton.getButton (0).getButtonText(), "Men");
    EXPECT_EQ (static_cast<double> (p.knobs[FX_VowelPnl::gainKnob].slider.getProperties()["biflag"]), 1.0);

    clickMorph();
    EXPECT_TRUE (static_cast<bool> (key ("g0")));
    EXPECT_TRUE (morphShown());
    const char* vowels[] = { "A", "E", "O" };
    for (size_t i = 0; i < p.vowelSelectors.size(); ++i)
        EXPECT_EQ (shownText (p.vowelSelectors[i]), vowels[i]) << i;
    EXPECT_EQ (p.morphAmount.getValue(), 0.0);

    // Back again: the same layout, and switching changed no other value.
    clickMorph();
    EXPECT_TRUE (normalShown());
    EXPECT_EQ (p.vowelKnob.getBounds(), bounds);
    // Morph's own key is compared as well, since the second click must have put it back.
    for (int i = 0; i < values.getNumProperties(); ++i)
        EXPECT_EQ (p.unitTree[values.getPropertyName (i)], values[values.getPropertyName (i)])
            << values.getPropertyName (i).toString();
}

TEST_F (VowelPanelTest, UndoRedoAndLoadsOfMorphSwitchTheControlsWithoutALayout)
{
    clickMorph();
    ASSERT_TRUE (morphShown());

    // Undo changes the tree without any click on the button, and nothing here resizes the panel,
    // so the key change alone has to switch the controls.
    undoManager.undo();
    MessagePump::deliverPending();
    EXPECT_FALSE (static_cast<bool> (key ("g0")));
    EXPECT_TRUE (normalShown());

    undoManager.redo();
    MessagePump::deliverPending();
    EXPECT_TRUE (morphShown());

    // A preset or state load writes the key straight into the tree.
    panel().unitTree.setProperty ("F_D3_g0", false, nullptr);
    MessagePump::deliverPending();
    EXPECT_TRUE (normalShown());
}

TEST_F (VowelPanelTest, InitializeWritesEveryDefaultInOrderWithoutUndo)
{
    auto& p = panel();
    // Copying a ValueTree only copies a handle to the same node, so the writes below reach the
    // panel's own state.
    auto tree = p.unitTree;
    for (int i = 0; i < tree.getNumProperties(); ++i)
        tree.setProperty (tree.getPropertyName (i), 0.9, nullptr);
    // The stepped controls write their nearest legal value back; that is no part of the reset.
    MessagePump::deliverPending();
    undoManager.clearUndoHistory();

    PropertyWriteLog log (tree);
    p.resetToDefaults();
    // Pumped before the log is read, so a control that answered the reset with a write of its own
    // would show up as an extra key.
    MessagePump::deliverPending();

    // The order is part of the check: five single keys, then five stems with indices 0 to 4, then
    // three more, 33 in all.
    juce::StringArray expected { "0", "a0", "z0", "g0", "h0" };
    for (const char* stem : { "c", "d", "e", "f", "l" })
        for (int i = 0; i <= 4; ++i)
            expected.add (stem + juce::String (i));
    expected.addArray ({ "i0", "j0", "k0" });

    // A key without the F_D3_ prefix would become an empty string here and spoil the comparison.
    // Joining the names lets one failure message show the whole order.
    juce::StringArray keys;
    for (const auto& k : log.keys)
        keys.add (k.fromFirstOccurrenceOf ("F_D3_", false, false));
    EXPECT_EQ (keys.joinIntoString (" "), expected.joinIntoString (" "));
    EXPECT_FALSE (undoManager.canUndo());

    // A sample of the values: i0, j0 and k0 become 0, 1 and 3, which the vowel texts spell A, E
    // and O.
    const std::pair<const char*, double> values[] { { "a0", 1.0 }, { "g0", 0.0 }, { "c0", 0.0 }, { "d0", 0.5 },
                                                   { "e0", 0.5 }, { "f0", 1.0 }, { "l0", 0.0 }, { "i0", 0.0 },
                                                   { "j0", 1.0 }, { "k0", 3.0 }, { "e3", 0.0 } };
    for (const auto& [suffix, value] : values)
        EXPECT_EQ (static_cast<double> (key (suffix)), value) << suffix;

    EXPECT_TRUE (normalShown());
    EXPECT_EQ (shownText (p.vowelKnob.slider), "A");
}

TEST_F (VowelPanelTest, PowerOffDisablesBothModesAndHidesNothing)
{
    auto& p = panel();
    for (const bool morph : { false, true })
    {
        p.unitTree.setProperty ("F_D3_g0", morph, nullptr);
        p.unitTree.setProperty ("F_D3_a0", false, nullptr);
        MessagePump::deliverPending();
        p.deferredUpdatePowerState();

        EXPECT_EQ (morphShown(), morph);
        EXPECT_EQ (normalShown(), ! morph);
        // The list mixes controls of both sets, so those hidden in the current mode must be
        // disabled too. The casts give the braced list one element type.
        for (juce::Component* c : { (juce::Component*) &p.vowelKnob, (juce::Component*) &p.morphAmount,
                                    (juce::Component*) &p.morphSlots, (juce::Component*) &p.vowelSelectors[1],
                                    (juce::Component*) &p.morphToggle, (juce::Component*) &p.vowelModeButton,
                                    (juce::Component*) &p.vowelLabel, (juce::Component*) &p.knobs[2] })
            EXPECT_FALSE (c->isEnabled()) << morph;

        // Power goes back on so that the second pass also switches off a running unit.
        p.unitTree.setProperty ("F_D3_a0", true, nullptr);
        MessagePump::deliverPending();
        EXPECT_TRUE (p.morphToggle.isEnabled());
    }
}

TEST_F (VowelPanelTest, EveryControlStaysInsideThePanelAtAnySize)
{
    auto& p = panel();
    for (const bool morph : { false, true })
    {
        p.unitTree.setProperty ("F_D3_g0", morph, nullptr);
        MessagePump::deliverPending();

        // The sizes shrink to 3 by 2 pixels, where fixed margins would no longer fit and a
        // careless layout could place controls outside.
        for (const auto& size : { juce::Point<int> (175, 171), juce::Point<int> (255, 250), juce::Point<int> (30, 20),
                                  juce::Point<int> (3, 2) })
        {
            p.setSize (size.x, size.y);
            // Hidden controls are skipped, so the outer loop runs in both modes to cover each set
            // while it is visible.
            for (auto* child : p.getChildren())
            {
                // Drawings (the title strip, the boxes) follow their paths, not the layout.
                if (! child->isVisible() || child->getBounds().isEmpty() || dynamic_cast<juce::Drawable*> (child) != nullptr)
                    continue;
                EXPECT_TRUE (p.getLocalBounds().contains (child->getBounds()))
                    << morph << " " << size.toString() << " " << child->getBounds().toString();
            }
        }
    }
}

TEST (FxVowelText, TheSelectorsShowOnlyTheFiveVowels)
{
    // Fractions are cut off and not rounded, so 2.7 gives index 2, I, and not O. Values outside 0
    // to 4 are held to the ends: -1 gives A and 9 gives U.
    const std::pair<double, const char*> cases[] { { 0.0, "A" },  { 1.0, "E" }, { 2.7, "I" }, { 3.0, "O" },
                                                    { 4.0, "U" }, { -1.0, "A" }, { 9.0, "U" } };
    for (const auto& [value, text] : cases)
        EXPECT_EQ (vowelNameValueText (value), text) << value;
}
