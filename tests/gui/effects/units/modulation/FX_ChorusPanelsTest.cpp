/*
 * Runs the chorus and the tri chorus through the same checks: what attaching stores, what a reset
 * writes, which keys presets leave alone, and where the controls lie. Panels come from the rack's
 * factory by type number and attach to the fixture's tree, where each finds or creates the child
 * holding its unit's values. panelCases supplies the expected values for the tests of stored data,
 * while the layout tests loop over the types 7 and 8. Because the tree outlives a single pass of
 * such a loop, its children are removed between types.
 */
#include "gui/effects/units/modulation/FX_ChorusPnl.h"
#include "gui/effects/units/modulation/FX_TriChorusPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ModeSelectorProbe.h"
#include "tests/support/PropertyWriteLog.h"

#include <vector>

namespace
{
using Keys = std::vector<std::pair<juce::String, double>>;

/** The stored values of a knob stem: its value, then its four slot keys at 0. */
void addKnob (Keys& keys, const char* stem, double value)
{
    // The stem "c" with 0.5 gives c0 = 0.5, then c1 to c4 = 0. The order matters, since the reset
    // test compares it.
    keys.emplace_back (juce::String (stem) + "0", value);
    for (int i = 1; i <= 4; ++i)
        keys.emplace_back (juce::String (stem) + juce::String (i), 0.0);
}

// What one panel is expected to show and store. Key names are kept without the unit's prefix,
// which the tests put in front.
struct PanelCase
{
    // The number handed to the factory to get this panel.
    int type;
    const char* title;
    const char* prefix;
    const char* extension;
    /** The own keys resetToDefaults writes after the lane, power and minimise, in its order. */
    Keys ownResetKeys;
    /** Knob texts in table order, then HP and LP, at the defaults. */
    std::vector<const char*> defaultTexts;
};

// Builds both rows. The long decimals are single-precision numbers widened to double, such as
// 0.4000000059604645 for 0.4f, so the tests can compare with exact equality.
std::vector<PanelCase> panelCases()
{
    PanelCase chorus { 7, "CHORUS", "F_C0_", ".fxchrs",
                       { { "j0", 0.10329999774694443 }, { "l0", 0.9673100113868713 }, { "k0", 0.0 } },
                       { "1.69 Hz", "3 ms", "40 %", "0", "100 %", "100 %", "30 Hz", "18 kHz" } };
    // Adds 30 keys, five for each of six knobs, behind the three listed above. The stems stand in
    // the order in which the reset writes them.
    for (auto [stem, value] : { std::pair { "c", 0.7379999756813049 }, { "d", 0.25 }, { "e", 0.4000000059604645 },
                                { "f", 0.0 }, { "g", 1.0 }, { "h", 1.0 } })
        addKnob (chorus.ownResetKeys, stem, value);

    // Has two keys ahead of the knobs where the chorus has three: there is no "k0" here, because
    // this panel has no inv toggle.
    PanelCase triChorus { 8, "TRI CHORUS", "F_C1_", ".fxtrichrs",
                          { { "j0", 0.23399999737739563 }, { "l0", 0.6740000247955322 } },
                          { "50 %", "50 %", "50 %", "2    Hz", "100 %", "100 %", "50 Hz", "7 kHz" } };
    for (auto [stem, value] : { std::pair { "c", 0.5 }, { "d", 0.5 }, { "e", 0.5 }, { "f", 0.699999988079071 },
                                { "g", 1.0 }, { "h", 1.0 } })
        addKnob (triChorus.ownResetKeys, stem, value);

    return { chorus, triChorus };
}

// Asks the slider itself to convert its value, so the text includes the slider's own formatting
// and unit.
juce::String shownText (juce::Slider& slider)
{
    return slider.getTextFromValue (slider.getValue());
}

using ChorusPanelsTest = FxRackFixture;
} // namespace

TEST_F (ChorusPanelsTest, FactoryBuildsEachPanelWithItsIdentityAndExactlyTheBindingDefaults)
{
    for (const auto& c : panelCases())
    {
        // Drops the previous type's unit, so that the child count further down can be 1.
        fxTree.removeAllChildren (nullptr);
        auto panel = attachAlone (c.type);
        ASSERT_NE (panel, nullptr) << c.type;
        auto* chorusFamily = dynamic_cast<FX_ChorusPanelBase*> (panel.get());
        ASSERT_NE (chorusFamily, nullptr) << c.type;
        EXPECT_EQ (c.type == 7, dynamic_cast<FX_ChorusPnl*> (panel.get()) != nullptr);
        EXPECT_EQ (c.type == 8, dynamic_cast<FX_TriChorusPnl*> (panel.get()) != nullptr);

        EXPECT_EQ (panel->titleLabel.getText(), c.title);
        EXPECT_EQ (panel->keyPrefix, c.prefix);
        EXPECT_EQ (panel->unitPresetExtension, c.extension);
        EXPECT_EQ (panel->getWidthFactor(), 1.04f);

        // The reset values are the binding defaults here, bar the waveform the reset leaves alone.
        Keys expected { { "0", 0.0 }, { "a0", 1.0 }, { "z0", 0.0 } };
        expected.insert (expected.end(), c.ownResetKeys.begin(), c.ownResetKeys.end());
        // Only the chorus has a waveform key. That makes 37 properties for the chorus (3 + 33 + 1)
        // and 35 for the tri chorus (3 + 32).
        if (c.type == 7)
            expected.emplace_back ("i0", 0.0);

        const auto tree = panel->unitTree;
        // An equal count, together with the loop that finds every expected key, proves that
        // attaching stored nothing else.
        EXPECT_EQ (tree.getNumProperties(), static_cast<int> (expected.size())) << c.type;
        for (const auto& [suffix, value] : expected)
        {
            ASSERT_TRUE (tree.hasProperty (c.prefix + suffix)) << c.type << " " << suffix;
            EXPECT_EQ (static_cast<double> (tree[juce::Identifier (c.prefix + suffix)]), value) << c.type << " " << suffix;
        }

        for (auto& knob : chorusFamily->knobs)
            EXPECT_FALSE (knob.slider.getProperties().contains ("biflag")) << c.type;

        // A second panel of the type adopts the unit with its values: no second child.
        panel->unitTree.setProperty (c.prefix + juce::String ("c0"), 0.125, nullptr);
        // The first panel stays alive here, so for a moment two panels share one unit.
        auto again = attachAlone (c.type);
        EXPECT_EQ (fxTree.getNumChildren(), 1) << c.type;
        // Trees compare equal only when they refer to the same underlying node, so a copy with the
        // same values would fail.
        EXPECT_EQ (again->unitTree, panel->unitTree) << c.type;
        // 0.125 is neither panel's default for "c0" (0.738 and 0.5), so it can only have come from
        // the existing unit.
        EXPECT_EQ (dynamic_cast<FX_ChorusPanelBase&> (*again).knobs[0].slider.getValue(), 0.125) << c.type;
    }
}

TEST_F (ChorusPanelsTest, ResetWritesItsKeysInOrderWithoutUndoKeepsTheWaveformAndShowsTheDefaultTexts)
{
    for (const auto& c : panelCases())
    {
        fxTree.removeAllChildren (nullptr);
        auto panel = attachAlone (c.type);
        auto& family = dynamic_cast<FX_ChorusPanelBase&> (*panel);
        auto tree = panel->unitTree;

        // A property set to the value it already has notifies no listener. Each key is therefore
        // moved first, 0.0 to 1.0 and any other value to its half, or its write in the reset would
        // go unnoticed.
        Keys order { { "0", 0.0 }, { "a0", 1.0 }, { "z0", 0.0 } };
        order.insert (order.end(), c.ownResetKeys.begin(), c.ownResetKeys.end());

        // Away from every default, and the waveform on "Tri".
        for (const auto& [suffix, value] : order)
            tree.setProperty (c.prefix + suffix, value == 0.0 ? 1.0 : value * 0.5, nullptr);
        tree.setProperty (c.prefix + juce::String ("i0"), 1.0, nullptr);
        // Delivered before the history is cleared, so that anything the controls record in answer
        // to the new values is dropped as well and canUndo() speaks for the reset alone.
        MessagePump::deliverPending();
        undoManager.clearUndoHistory();

        juce::StringArray written;
        {
            // The log exists for the reset only; its keys are copied out before it goes.
            PropertyWriteLog log (tree);
            panel->resetToDefaults();
            written = log.keys;
        }
        MessagePump::deliverPending();

        juce::StringArray expectedOrder;
        for (const auto& [suffix, value] : order)
        {
            expectedOrder.add (c.prefix + suffix);
            const auto stored = tree[juce::Identifier (c.prefix + suffix)];
            // Checks the stored type too: a switch such as "a0" must be written as the double 1.0,
            // not as a bool or an int.
            EXPECT_TRUE (stored.isDouble()) << c.type << " " << suffix;
            EXPECT_EQ (static_cast<double> (stored), value) << c.type << " " << suffix;
        }
        // Compares order and number. As "i0" is not in the list, a reset that wrote the waveform
        // would fail here.
        EXPECT_EQ (written, expectedOrder) << c.type;
        EXPECT_FALSE (undoManager.canUndo()) << c.type;

        if (c.type == 7)
        {
            EXPECT_EQ (static_cast<double> (tree[juce::Identifier ("F_C0_i0")]), 1.0);
        }

        // Collected in the order of defaultTexts: six knobs, then HP and LP, eight in all. The
        // size check below keeps the index within both lists.
        std::vector<juce::Slider*> shown;
        for (auto& knob : family.knobs)
            shown.push_back (&knob.slider);
        shown.insert (shown.end(), { &family.hpBox, &family.lpBox });
        ASSERT_EQ (shown.size(), c.defaultTexts.size());
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ (shownText (*shown[i]), c.defaultTexts[i]) << c.type << " control " << i;
    }
}

TEST_F (ChorusPanelsTest, PresetsKeepTheTwentyFourSlotKeysPowerAndMinimise)
{
    for (const auto& c : panelCases())
    {
        fxTree.removeAllChildren (nullptr);
        auto panel = attachAlone (c.type);

        // 28 keys in a fixed order: four single ones and four slots for each of the six stems. The
        // knob values themselves, "c0" to "h0", are not among them.
        juce::StringArray expected { "a0", "b0", "z0", "z1" };
        for (auto* stem : { "c", "d", "e", "f", "g", "h" })
            for (int i = 1; i <= 4; ++i)
                expected.add (juce::String (stem) + juce::String (i));
        EXPECT_EQ (panel->commonKeys, expected) << c.type;
    }
}

TEST_F (ChorusPanelsTest, ChorusInvToggleAndWaveformSelector)
{
    auto made = attachAlone (7);
    auto& panel = dynamic_cast<FX_ChorusPnl&> (*made);

    EXPECT_EQ (panel.invButton.getButtonText(), "inv");
    EXPECT_EQ (panel.invButton.getProperties()["outlinecolor"].toString(), "ff7a7a7a");
    EXPECT_EQ (panel.invButton.getTooltip(), "Inverts the feedback signal");
    EXPECT_EQ (&panel.invButton.getLookAndFeel(), &panel.lfoButtonLook.get());

    // The toggle writes "k0" through the undo manager.
    undoManager.beginNewTransaction();
    panel.invButton.triggerClick();
    MessagePump::deliverPending();
    EXPECT_TRUE (static_cast<bool> (panel.unitTree[juce::Identifier ("F_C0_k0")]));
    EXPECT_TRUE (undoManager.canUndo());

    // The selector is bound and follows its key, and goes with the power, but has no place.
    EXPECT_EQ (panel.waveButton.getParentComponent(), &panel);
    EXPECT_TRUE (panel.waveButton.isVisible());
    EXPECT_TRUE (panel.waveButton.getBounds().isEmpty());
    // Out of range on purpose: 7.0 has to end up on the last button, index 1.
    panel.unitTree.setProperty ("F_C0_i0", 7.0, nullptr);
    ASSERT_TRUE (ModeSelectorProbe::follow (panel.waveButton, 100));
    EXPECT_EQ (ModeSelectorProbe::shownIndex (panel.waveButton), 1);

    // The synchronous notification runs the handlers inside this call, so the enabled states can
    // be read at once.
    panel.powerButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (panel.waveButton.isEnabled());
    EXPECT_FALSE (panel.invButton.isEnabled());
}

TEST_F (ChorusPanelsTest, LayoutAtUnitHeight250PutsTheBandTheTwoKnobRowsAndTheInvToggle)
{
    using R = juce::Rectangle<int>;
    for (const int type : { 7, 8 })
    {
        fxTree.removeAllChildren (nullptr);
        auto made = attachAlone (type);
        auto& panel = dynamic_cast<FX_ChorusPanelBase&> (*made);
        panel.setSize (260, 250); // content (32, 0, 228, 250)
        ASSERT_EQ (panel.bodyArea, R (32, 0, 228, 250));

        // The band keeps 7 pixels from each side of the content: 32 + 7 = 39 and 228 - 14 = 214.
        // The drawing's bounds are fractional, hence the rounding.
        EXPECT_EQ (panel.bandShape.getDrawableBounds().toNearestInt(), R (39, 7, 214, 49)) << type;
        // Both caption and box pairs lie 7 pixels inside the band, from 46 on the left to 246 on
        // the right, with one pixel between a caption and its box.
        EXPECT_EQ (panel.hpLabel.getBounds(), R (46, 20, 27, 23)) << type;
        EXPECT_EQ (panel.hpBox.getBounds(), R (74, 20, 64, 23)) << type;
        EXPECT_EQ (panel.lpLabel.getBounds(), R (154, 20, 27, 23)) << type;
        EXPECT_EQ (panel.lpBox.getBounds(), R (182, 20, 64, 23)) << type;

        // First row: the caption stops a gap above its knob; second row: no gap.
        EXPECT_EQ (panel.knobLabels[0].getBounds(), R (43, 66, 63, 22)) << type;
        // The columns start at 43, 114 and 185, 71 pixels apart for knobs 63 wide. The upper
        // captions end at 88 and the knobs start at 90; in the lower row both meet at 180.
        EXPECT_EQ (panel.knobs[0].getBounds(), R (43, 90, 63, 63)) << type;
        EXPECT_EQ (panel.knobs[2].getBounds(), R (185, 90, 63, 63)) << type;
        EXPECT_EQ (panel.knobLabels[4].getBounds(), R (114, 156, 63, 24)) << type;
        EXPECT_EQ (panel.knobs[5].getBounds(), R (185, 180, 63, 63)) << type;

        // Only the chorus shares the FB caption's row with its toggle.
        if (auto* chorus = dynamic_cast<FX_ChorusPnl*> (&panel))
        {
            // The caption gives up the right part of its 63 pixels: it ends at 43 + 35 = 78, where
            // the toggle begins.
            EXPECT_EQ (chorus->invButton.getBounds(), R (78, 156, 25, 24));
            EXPECT_EQ (chorus->knobLabels[FX_ChorusPnl::feedbackKnob].getBounds(), R (43, 156, 35, 24));
            EXPECT_TRUE (chorus->waveButton.getBounds().isEmpty());
        }
        else
        {
            EXPECT_EQ (panel.knobLabels[FX_TriChorusPnl::rateKnob].getBounds(), R (43, 156, 63, 24));
        }
    }
}

TEST_F (ChorusPanelsTest, EveryControlStaysInsideThePanelAtAnySize)
{
    for (const int type : { 7, 8 })
    {
        auto made = attachAlone (type);
        // Sizes down to a single pixel. With the content starting at x 32 for a height of 250, the
        // width 33 leaves it one column of pixels.
        for (auto [w, h] : { std::pair { 260, 250 }, { 40, 20 }, { 36, 5 }, { 33, 250 }, { 600, 3 }, { 1, 1 } })
        {
            made->setSize (w, h);
            for (auto* child : made->getChildren())
            {
                // Drawings size themselves to their paths.
                if (dynamic_cast<juce::Drawable*> (child) != nullptr)
                    continue;
                // A control squeezed to nothing may lie anywhere, since it covers no pixel; one
                // with an area must be inside completely.
                EXPECT_TRUE (child->getBounds().isEmpty() || made->getLocalBounds().contains (child->getBounds()))
                    << type << " " << w << " x " << h << " " << child->getBounds().toString();
            }
        }
        fxTree.removeAllChildren (nullptr);
    }
}
