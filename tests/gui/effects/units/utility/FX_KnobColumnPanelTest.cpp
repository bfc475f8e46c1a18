/*
 * Checks the panels for units 34, 35 and 36, which stack captioned knobs in a column: their stored
 * defaults, reset, presets, texts, layout and power state. Most tests attach a panel to the
 * fixture's fxTree, where a unit's state is a child tree with prefixed keys such as F_I1_c0, and
 * then compare that tree with the controls. The layout test skips the tree and sizes panels
 * straight from the factory. The power test depends on time, so it pumps messages until the knobs
 * follow.
 */
#include "gui/effects/units/utility/FC_UtilityPanl.h"
#include "gui/effects/units/utility/FX_BassMonoPanl.h"
#include "gui/effects/units/utility/FX_HaasPanl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/PropertyWriteLog.h"

namespace
{
using KnobColumnPanelTest = FxRackFixture;

// The cast is to a reference, so a panel of another type throws std::bad_cast and fails the test
// instead of handing back a null pointer.
FX_KnobColumnPanel& columnPanel (FX_UnitPanelBase& panel)
{
    return dynamic_cast<FX_KnobColumnPanel&> (panel);
}

// A mixed column gives false for both values of enabled, so a false result does not mean that all
// knobs are in the opposite state. A panel without knobs gives true for both.
bool allKnobsEnabled (const FX_KnobColumnPanel& panel, bool enabled)
{
    for (auto* knob : panel.knobs)
        if (knob->isEnabled() != enabled)
            return false;
    return true;
}

using Bounds = juce::Rectangle<int>;

// Captions and knobs are paired by index. The test loops over captions.size(), so knobs needs at
// least as many entries.
struct LayoutCase
{
    int type;
    std::vector<Bounds> captions, knobs;
};
} // namespace

TEST_F (KnobColumnPanelTest, HaasOnAnEmptyTreeGetsExactlyItsDefaultsAndKeepsAStoredValue)
{
    auto panel = attachAlone (35);
    const auto tree = fxTree.getChildWithName ("F_I1_");
    ASSERT_TRUE (tree.isValid());

    const std::map<juce::String, juce::var> expected {
        { "F_I1_0", 0.0 },  { "F_I1_a0", true }, { "F_I1_z0", false }, { "F_I1_c0", 0.5 },
        { "F_I1_c1", 0.0 }, { "F_I1_c2", 0.0 },  { "F_I1_c3", 0.0 },   { "F_I1_c4", 0.0 },
    };
    // The loop below would not notice surplus properties; the count rules them out.
    EXPECT_EQ (tree.getNumProperties(), (int) expected.size());
    for (const auto& [key, value] : expected)
        EXPECT_EQ (tree[juce::Identifier (key)], value) << key;

    EXPECT_EQ (static_cast<double> (columnPanel (*panel).knobs[0]->slider.getProperties()["biflag"]), 1.0);

    // A second panel on a tree that holds the unit keeps its stored value.
    panel.reset();
    // The unit's tree outlives the panel that was just reset. 0.2 differs from the default of 0.5,
    // so a second attach that rewrote defaults would show.
    fxTree.getChildWithName ("F_I1_").setProperty ("F_I1_c0", 0.2, nullptr);
    auto again = attachAlone (35);
    // Attaching again must reuse the existing child, not add a second one for the same unit.
    EXPECT_EQ (fxTree.getNumChildren(), 1);
    EXPECT_DOUBLE_EQ (static_cast<double> (again->unitTree["F_I1_c0"]), 0.2);
    EXPECT_DOUBLE_EQ (columnPanel (*again).knobs[0]->slider.getValue(), 0.2);
}

TEST_F (KnobColumnPanelTest, InitializeWritesEveryKnobsDefaultsInOrderWithoutUndo)
{
    struct Case
    {
        int type;
        juce::StringArray order;
    };

    const Case cases[] {
        { 34, { "0", "a0", "z0", "c0", "c1", "c2", "c3", "c4", "d0", "d1", "d2", "d3", "d4", "e0", "e1", "e2", "e3", "e4" } },
        { 35, { "0", "a0", "z0", "c0", "c1", "c2", "c3", "c4" } },
        { 36, { "0", "a0", "z0", "c0", "c1", "c2", "c3", "c4", "d0", "d1", "d2", "d3", "d4" } },
    };

    for (const auto& c : cases)
    {
        // Each case starts without the units left by the case before it.
        fxTree.removeAllChildren (nullptr);
        auto panel = attachAlone (c.type);
        auto tree = panel->unitTree;
        // 0.9 is none of the defaults. ValueTree reports only real changes, so a property already
        // at its default would send no message and its key would be absent from the log.
        for (int i = 0; i < tree.getNumProperties(); ++i)
            tree.setProperty (tree.getPropertyName (i), 0.9, nullptr);
        // Clearing here makes canUndo() below answer for the reset alone.
        undoManager.clearUndoHistory();

        // The log starts after the 0.9 writes, so it holds only what the reset does.
        PropertyWriteLog log (tree);
        panel->resetToDefaults();

        juce::StringArray expectedKeys;
        for (const auto& suffix : c.order)
            expectedKeys.add (panel->keyPrefix + suffix);
        // Comparing the arrays checks the order and the number of writes as well as the keys.
        EXPECT_EQ (log.keys, expectedKeys) << c.type;
        EXPECT_FALSE (undoManager.canUndo()) << c.type;

        for (const auto& suffix : c.order)
        {
            // Power on, every knob value in the centre, lane, Minimize and slots 0.
            const bool knobValue = suffix.length() == 2 && suffix.endsWith ("0") && suffix != "a0" && suffix != "z0";
            // For example, "c0" and "d0" expect 0.5 and "a0" expects 1.0, while "z0", "c1" and the
            // one-character "0" expect 0.0.
            const double expected = suffix == "a0" ? 1.0 : knobValue ? 0.5 : 0.0;
            EXPECT_EQ (static_cast<double> (tree[juce::Identifier (panel->keyPrefix + suffix)]), expected)
                << c.type << " " << suffix;
        }

        for (auto* knob : columnPanel (*panel).knobs)
            EXPECT_DOUBLE_EQ (knob->slider.getValue(), 0.5) << c.type;
    }
}

TEST_F (KnobColumnPanelTest, APresetSetsTheKnobValueButNotPowerMinimiseOrSlots)
{
    auto panel = attachAlone (35);
    // Preset keys carry no unit prefix: "c0" here ends up in F_I1_c0. The values for a0, z0 and c1
    // differ from the defaults, so applying one of them would add its key to the log.
    juce::ValueTree preset ("Preset");
    preset.setProperty ("a0", 0, nullptr);
    preset.setProperty ("z0", 1, nullptr);
    preset.setProperty ("c1", 3, nullptr);
    preset.setProperty ("c0", 0.2, nullptr);

    // A ValueTree is a handle to shared data. Without the deep copy, the comparison at the end
    // would set the tree against itself.
    const auto before = panel->unitTree.createCopy();
    PropertyWriteLog log (panel->unitTree);
    panel->applyUnitPreset (preset);

    EXPECT_EQ (log.keys, juce::StringArray ("F_I1_c0"));
    EXPECT_DOUBLE_EQ (static_cast<double> (panel->unitTree["F_I1_c0"]), 0.2);
    EXPECT_EQ (panel->unitTree["F_I1_a0"], before["F_I1_a0"]);
}

TEST_F (KnobColumnPanelTest, KnobsShowTheirTextsAndTooltips)
{
    load ("FX:10 350 360 370");
    auto& utility = panel<FC_UtilityPanl> (34);
    auto& haas = panel<FX_HaasPanl> (35);
    auto& bass = panel<FX_BassMonoPanl> (36);

    struct Case
    {
        KwModulatableKnob* knob;
        juce::Label* caption;
        const char* captionText;
        const char* fresh;
        const char* tooltip;
    };

    const Case cases[] {
        { utility.knobs[0], utility.captions[0], "Gain", "0 dB", "Sets the gain level" },
        { utility.knobs[1], utility.captions[1], "Pan", "C", "Controls the pan position" },
        { utility.knobs[2], utility.captions[2], "Width", "100 %", "Controls the stereo width" },
        { haas.knobs[0], haas.captions[0], "Delay", "---", "Sets the delay time" },
        { bass.knobs[0], bass.captions[0], "Freq", "158 Hz", "Signal below this frequency will become mono" },
        { bass.knobs[1], bass.captions[1], "Bass Gain", "0 dB", "Sets the gain level of the mono signal" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (c.caption->getText(), c.captionText);
        EXPECT_EQ (c.knob->slider.getName(), c.captionText);
        // Formatting the slider's current value checks the starting value and the text conversion
        // together.
        EXPECT_EQ (c.knob->slider.getTextFromValue (c.knob->slider.getValue()), c.fresh) << c.captionText;
        EXPECT_EQ (c.knob->slider.getTooltip(), c.tooltip) << c.captionText;
    }

    // Gain and Pan are marked, Width is not. The default of 0.0 lets Width pass whether the
    // property is absent or zero; for the Freq knob below it must be absent.
    const double bipolar[] = { 1.0, 1.0, 0.0 };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (static_cast<double> (utility.knobs[i]->slider.getProperties().getWithDefault ("biflag", 0.0)), bipolar[i]) << i;
    EXPECT_FALSE (bass.knobs[0]->slider.getProperties().contains ("biflag"));
    EXPECT_EQ (static_cast<double> (bass.knobs[1]->slider.getProperties()["biflag"]), 1.0);
}

TEST_F (KnobColumnPanelTest, KnobCellsShareTheColumnAndATinyPanelGetsEmptyBounds)
{
    // At 100 x 250: strip 32, margin 7, working area (39, 7, 54, 236).
    const LayoutCase cases[] {
        { 34,
          { { 39, 8, 54, 18 }, { 39, 87, 54, 18 }, { 39, 166, 54, 18 } },
          { { 39, 28, 54, 55 }, { 39, 107, 54, 55 }, { 39, 186, 54, 55 } } },
        { 35, { { 39, 84, 54, 20 } }, { { 39, 106, 54, 60 } } },
        { 36, { { 39, 36, 54, 18 }, { 39, 136, 54, 18 } }, { { 39, 56, 54, 57 }, { 39, 156, 54, 57 } } },
    };

    for (const auto& c : cases)
    {
        // The panel is never attached, so its layout has to work without a unit tree.
        auto made = FxUnitPanelFactory::create (c.type, &fxData);
        auto& panel = columnPanel (*made);
        panel.setSize (100, 250);

        for (size_t i = 0; i < c.captions.size(); ++i)
        {
            // In the Haas case the caption (20), a gap of 2 and the knob (60) make 82 pixels.
            // Centred in the 236 pixel area they start at 7 + (236 - 82) / 2 = 84, and the knob at
            // 106.
            EXPECT_EQ (panel.captions[(int) i]->getBounds(), c.captions[i]) << c.type << " " << i;
            EXPECT_EQ (panel.knobs[(int) i]->getBounds(), c.knobs[i]) << c.type << " " << i;
        }

        // Strip and margins take 32 + 14 pixels across and 14 down, so a 40 x 1 panel would be
        // left with -6 x -13.
        for (const auto& size : { juce::Point<int> (40, 1), juce::Point<int> (40, 0), juce::Point<int> (1, 6) })
        {
            panel.setSize (size.x, size.y);
            for (int i = 0; i < panel.knobs.size(); ++i)
            {
                // Captions and knobs have different types, and the braced list needs one common
                // pointer type, hence the casts.
                for (const juce::Component* child : { (juce::Component*) panel.captions[i], (juce::Component*) panel.knobs[i] })
                {
                    EXPECT_TRUE (child->getBounds().isEmpty()) << c.type << " " << size.toString();
                    EXPECT_GE (child->getWidth(), 0) << c.type << " " << size.toString();
                    EXPECT_GE (child->getHeight(), 0) << c.type << " " << size.toString();
                }
            }
        }
    }
}

TEST_F (KnobColumnPanelTest, UtilityTakesItsPowerStateAfterConstructionAlsoUnattached)
{
    // Never attached: its unbound Power is off, and 100 ms after construction the knobs follow.
    {
        FC_UtilityPanl alone (34, &fxData);
        // No messages have been pumped yet, so the delayed update cannot have run and the knobs
        // are still enabled.
        EXPECT_TRUE (allKnobsEnabled (alone, true));
        // 5000 ms is only the upper limit; the wait ends as soon as the condition holds.
        EXPECT_TRUE (MessagePump::runUntil ([&] { return allKnobsEnabled (alone, false); }, 5000));

        // Attached later to a unit that is on: the knobs take the stored state at once.
        alone.attachToState (fxTree, &binder);
        // Nothing is pumped between attaching and these checks, so attachToState itself must have
        // updated the controls.
        EXPECT_TRUE (alone.powerButton.getToggleState());
        EXPECT_TRUE (allKnobsEnabled (alone, true));
        EXPECT_TRUE (alone.ctrlSeqTarget.isEnabled());
    }

    // Attached at once to a unit that is off: the update built in at construction applies it.
    fxTree.getChildWithName ("F_I0_").setProperty ("F_I0_a0", false, nullptr);
    FC_UtilityPanl attached (34, &fxData);
    attached.attachToState (fxTree, &binder);
    // The button must show the stored state at once, while the knobs are given time for the
    // delayed update.
    EXPECT_FALSE (attached.powerButton.getToggleState());
    EXPECT_TRUE (MessagePump::runUntil ([&] { return allKnobsEnabled (attached, false); }, 5000));
    EXPECT_FALSE (attached.ctrlSeqTarget.isEnabled());
}
